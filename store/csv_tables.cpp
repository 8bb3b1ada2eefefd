/*
 * Turns one record into five named CSV texts for export. The four builders here walk their lists,
 * skip null entries and hand the fields to a TableWriter in the order of its header. That order is
 * the only link between a value and its column, so a header and its chain of fields must change
 * together. A value that does not apply is written as an empty cell, never left out, or the later
 * cells would shift.
 */
#include "store/csv_tables.h"

#include <algorithm>

#include "store/csv_text.h"
#include "store/csv_values.h"
#include "store/csv_water_tests.h"

namespace csv {

namespace {

// Without names the number itself is written. With names, a number outside the list takes the last
// one: of three names, type 1 gives the second, while 7 and -1 both give the third.
std::string TypeName(const std::vector<std::string>& names, int type) {
    if (names.empty()) return std::to_string(type);
    if (type < 0 || static_cast<std::size_t>(type) >= names.size()) return names.back();
    return names[static_cast<std::size_t>(type)];
}

// Death outranks sale in the state column, but the other cells follow their own flags: an animal
// with both flags reads "dead" and still has its sale price and date.
std::string LivestockTable(const LocalData& record, const TableNames& names) {
    TableWriter table(
        {"name", "type", "price", "bought", "state", "died", "sold_for", "sold_on", "note"});
    for (const auto& c : record.CreatureList) {
        if (!c) continue;
        table.Field(c->strName)
            .Field(TypeName(names.creatureTypes, c->nType))
            .Field(std::to_string(c->nPrice))
            .Field(DateCell(c->CreateTime))
            .Field(c->bDead   ? "dead"
                   : c->bSell ? "sold"
                              : "living")
            .Field(c->bDead ? DateCell(c->DeadTime) : std::string())
            .Field(c->bSell ? std::to_string(c->nSellPrice) : std::string())
            .Field(c->bSell ? DateCell(c->SellTime) : std::string())
            .Field(c->strNote);
        table.EndRow();
    }
    return table.Take();
}

// The sale cells are blank unless bSell is set, so a sale for 0 can be told from no sale. The shop
// column is filled from strAcquired.
std::string EquipmentTable(const LocalData& record, const TableNames& names) {
    TableWriter table({"name", "type", "brand", "specifications", "shop", "price", "bought", "sold",
                       "sold_for", "sold_on", "note"});
    for (const auto& e : record.EquipMentList) {
        if (!e) continue;
        table.Field(e->strName)
            .Field(TypeName(names.equipmentTypes, e->nType))
            .Field(e->strBrand)
            .Field(e->strSpecifications)
            .Field(e->strAcquired)
            .Field(std::to_string(e->nPrice))
            .Field(DateCell(e->CreateTime))
            .Field(FlagCell(e->bSell))
            .Field(e->bSell ? std::to_string(e->nSellPrice) : std::string())
            .Field(e->bSell ? DateCell(e->SellTime) : std::string())
            .Field(e->strNote);
        table.EndRow();
    }
    return table.Take();
}

// Rows are grouped by tank in the record's order and run from oldest to newest within each tank.
// The percent and interval cells are written whatever the flags beside them say.
std::string MaintenanceTable(const LocalData& record) {
    TableWriter table({"tank", "date", "water_change", "percent", "cleaning", "cleaned", "medicine",
                       "medicine_name", "amount", "interval", "note"});
    // Borrowed pointers into the record, valid while it is unchanged. Sorting them leaves the
    // record's own lists in their order.
    std::vector<const Data_Aquarium_Maintenance*> entries;
    for (const auto& tank : record.AquariumList) {
        if (!tank) continue;
        // The vector is shared by all tanks; uncleared, it would repeat earlier tanks' entries
        // under this tank's name.
        entries.clear();
        for (const auto& m : tank->MaintenancesList)
            if (m) entries.push_back(m.get());
        // Stable, so entries with the same CreateTime keep their order in the list and repeated
        // exports of the same record agree.
        std::stable_sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) {
            return a->CreateTime < b->CreateTime;
        });
        for (const Data_Aquarium_Maintenance* m : entries) {
            table.Field(tank->strName)
                .Field(DateCell(m->CreateTime))
                .Field(FlagCell(m->bChangeWater))
                .Field(std::to_string(m->nPercent))
                .Field(FlagCell(m->bClean))
                .Field(m->strClean)
                .Field(FlagCell(m->bMedicineOn))
                .Field(m->strMedicineName)
                .Field(m->strCnt)
                .Field(std::to_string(m->nWakeDay))
                .Field(m->strNote);
            table.EndRow();
        }
    }
    return table.Take();
}

std::string ConsumablesTable(const LocalData& record, const TableNames& names) {
    TableWriter table({"name", "second_field", "note", "start", "interval", "days_left"});
    for (const auto& c : record.ConsumablesList) {
        if (!c) continue;
        // strHeight goes out under the neutral heading second_field. The days left are not stored
        // but computed by the caller's function; when none is set, the cell is empty, not 0.
        table.Field(c->strName)
            .Field(c->strHeight)
            .Field(c->strNote)
            .Field(DateCell(c->CreateTime))
            .Field(std::to_string(c->nWakeDay))
            .Field(names.daysLeft ? std::to_string(names.daysLeft(*c)) : std::string());
        table.EndRow();
    }
    return table.Take();
}

}  // namespace

// Pairs each file name with its finished text and writes nothing to disk. All five entries are
// returned for any record, so an empty list still has its table, just without rows.
std::vector<TableFile> ExportTables(const LocalData& record, const TableNames& names) {
    return {{"water-tests.csv", WaterTestsTable(record)},
            {"livestock.csv", LivestockTable(record, names)},
            {"equipment.csv", EquipmentTable(record, names)},
            {"maintenance.csv", MaintenanceTable(record)},
            {"consumables.csv", ConsumablesTable(record, names)}};
}

}  // namespace csv
