/*
 * Turns a SaveRecordShape's counts into a LocalData in memory and, on request, into its stored
 * JSON text. One Sequence supplies the pseudo-random choices and one running counter the
 * identities, so adding, dropping or reordering a draw changes the values that come after it.
 * Equipment and creatures are built first because tank placements pick from those lists, and tanks
 * come before maintenance entries, which are dealt out over them. The equipment and creature lists
 * are sorted last.
 */
#include "bench/save_record_generator.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "core/tick.h"
#include "records/stored_form.h"

namespace {

// A small deterministic generator (64-bit LCG), so records are the same on every run.
class Sequence {
public:
    std::uint32_t Next() {
        // Unsigned overflow wraps, which gives the modulus 2^64 for free.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // Keeps the top 31 bits, since the low bits of an LCG with a power-of-two modulus repeat
        // after short periods.
        return static_cast<std::uint32_t>(state_ >> 33);
    }
    // Returns 0 to n - 1. n must be positive: zero would divide by zero.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
    // A measured value as a keeper types it, with at most two decimals.
    float Value(float lo, float hi) {
        // The draw has 100,000 steps. From 0 to 1500 a step is 0.015, so a draw of 12346 gives
        // 185.19.
        const float x = lo + (hi - lo) * static_cast<float>(Next() % 100000) / 100000.0f;
        return std::round(x * 100.0f) / 100.0f;
    }

private:
    std::uint64_t state_ = 0x5eed;
};

// The quotes, backslashes and multi-byte characters make the JSON writer escape and copy UTF-8.
// The draws use the literal sizes 8, 6 and 5 for these three tables, so change those along with a
// table.
const char* const kNames[] = {"小丑鱼",
                              "Yellow Tang",
                              "蓝倒吊",
                              "Mandarin \"dragonet\"",
                              "Acropora 鹿角珊瑚",
                              "Zoanthid\\colony",
                              "海葵 Anemone",
                              "Cleaner shrimp"};
const char* const kNotes[] = {"换水 20%，状态良好。",
                              "Fed twice; \"very active\" today.\nChecked fins.",
                              "Tab\tseparated\tnote",
                              "Added to QT tank — 隔离观察 7 天",
                              "PAR 250 @ 15cm, colour improving 🐠",
                              "Path C:\\reef\\log.txt noted"};
const char* const kBrands[] = {"OCEAN", "珊瑚海", "Red Sea", "Tunze", "Ecotech \"Radion\""};

// Steps of a seventh of a day from 1 January 2020: Day(7) is 2 January. Multiplying before
// dividing keeps the fraction of a day.
std::int64_t Day(int n) { return TicksFromDate(2020, 1, 1) + n * kTicksPerDay / 7; }

// Advances the caller's id, so notes share the run of identities with their owners and none
// repeats.
std::vector<std::shared_ptr<Data_Note>> Notes(Sequence& seq, int count, std::int64_t& id) {
    std::vector<std::shared_ptr<Data_Note>> notes;
    for (int i = 0; i < count; ++i) {
        auto note = std::make_shared<Data_Note>();
        note->nID = ++id;
        note->CreateTime = Day(seq.Below(2000)) + seq.Below(1000000);
        note->strNote = kNotes[seq.Below(6)];
        notes.push_back(std::move(note));
    }
    return notes;
}

}  // namespace

SaveRecordShape BenchShape(int which) {
    SaveRecordShape shape;
    // Any value other than 1 or 10 falls through to record 0.
    if (which == 1) return shape;
    shape.testsPerTank = 250;
    shape.maintenanceEntries = 1000;
    // Applied after the reductions above, so tests per tank become 2,500, not 5,000. Tanks and
    // placements stay as they are.
    if (which == 10) {
        shape.creatures *= 10;
        shape.equipment *= 10;
        shape.testsPerTank *= 10;
        shape.maintenanceEntries *= 10;
        shape.consumables *= 10;
    }
    return shape;
}

LocalData MakeHeavySaveRecord(const SaveRecordShape& shape) {
    Sequence seq;
    std::int64_t id = TicksFromDate(2024, 1, 1);  // identities above 2^53
    LocalData d;
    d.NowLanguae = enum_Language::CN;
    d.IsLogin = true;
    d.strAccount = "heavy.keeper@example.org";
    d.LastSaveTime = Day(2500);
    d.bValidData = true;
    d.FirstLoginTime = Day(0);
    d.DefaultList = {
        {true, "NH3", 0.02f, 0.0f},   {true, "NO2", 0.02f, 0.0f},  {true, "NO3", 10.0f, 0.0f},
        {true, "PO4", 0.03f, 0.0f},   {true, "KH", 7.5f, 6.5f},    {true, "Mg", 1450.0f, 1350.0f},
        {true, "Ca", 440.0f, 420.0f}, {true, "K", 420.0f, 320.0f}, {true, "PH", 8.4f, 7.8f}};
    d.CreatureShow = {1, 2, 3, 5, 6};

    for (int i = 0; i < shape.equipment; ++i) {
        auto item = std::make_shared<Data_Equipment>();
        item->nID = ++id;
        item->CreateTime = Day(i);
        item->bSell = i % 17 == 0;
        item->SellTime = item->bSell ? Day(i + 30) : 0;
        item->strName = std::string(kNames[seq.Below(8)]) + " #" + std::to_string(i);
        // Draws only for sold items, so changing which items are sold also shifts the later draws.
        item->nSellPrice = item->bSell ? seq.Below(500) : 0;
        item->nType = seq.Below(13);
        item->strBrand = kBrands[seq.Below(5)];
        item->nPrice = seq.Below(3000);
        item->strNote = kNotes[seq.Below(6)];
        item->NotesList = Notes(seq, shape.notesPerItem, id);
        d.EquipMentList.push_back(std::move(item));
    }
    for (int i = 0; i < shape.creatures; ++i) {
        auto creature = std::make_shared<Data_Creature>();
        creature->nID = ++id;
        creature->CreateTime = Day(i);
        creature->bDead = i % 11 == 0;
        creature->DeadTime = Day(i + 40);
        creature->bSell = i % 23 == 0;
        creature->strName = std::string(kNames[seq.Below(8)]) + " " + std::to_string(i);
        creature->nType = seq.Below(5);
        creature->nPrice = seq.Below(800);
        creature->strNote = kNotes[seq.Below(6)];
        creature->NotesList = Notes(seq, shape.notesPerCreature, id);
        d.CreatureList.push_back(std::move(creature));
    }
    for (int t = 0; t < shape.tanks; ++t) {
        auto tank = std::make_shared<Data_Aquarium>();
        tank->nID = ++id;
        tank->CreateTime = Day(t);
        tank->strName = "主缸 Display " + std::to_string(t);
        tank->strCapacity = std::to_string(100 + 50 * t) + " L";
        tank->SetDataList = d.DefaultList;
        for (int p = 0; p < shape.placementsPerTank; ++p) {
            // Every third placement, starting with the first, is equipment: 20 of 60. Without
            // creatures all go to equipment, and with both lists empty none is made. The checks
            // also keep Below from getting zero.
            const bool creature = p % 3 != 0 && !d.CreatureList.empty();
            if (creature) {
                const auto& c = d.CreatureList[seq.Below(static_cast<int>(d.CreatureList.size()))];
                tank->AddNode(c->nID, c->CreateTime, 1, c->nType, c->nPrice);
            } else if (!d.EquipMentList.empty()) {
                const auto& e =
                    d.EquipMentList[seq.Below(static_cast<int>(d.EquipMentList.size()))];
                tank->AddNode(e->nID, e->CreateTime, 0, e->nType, e->nPrice);
            }
        }
        for (int v = 0; v < shape.testsPerTank; ++v) {
            auto test = std::make_shared<Data_CustomNode>();
            test->nID = ++id;
            // Counts down, so the newest test comes first: Day(250) to Day(1) for 250 tests.
            test->CreateTime = Day(shape.testsPerTank - v);
            // Nine values, one for each entry of DefaultList.
            for (int k = 0; k < 9; ++k) {
                test->DataList[k] = seq.Value(0, 1500);
                test->VaidList[k] = seq.Below(5) != 0;
            }
            tank->ValueList.push_back(std::move(test));
        }
        d.AquariumList.push_back(std::move(tank));
    }
    // The check on tanks prevents a modulo by zero below. With ten tanks, entry 13 goes to tank 3.
    for (int m = 0; m < shape.maintenanceEntries && shape.tanks > 0; ++m) {
        auto entry = std::make_shared<Data_Aquarium_Maintenance>();
        entry->nID = ++id;
        entry->CreateTime = Day(m);
        entry->nPercent = seq.Below(50);
        entry->strNote = kNotes[seq.Below(6)];
        entry->bShowNote = m % 2 == 0;
        d.AquariumList[m % shape.tanks]->MaintenancesList.push_back(std::move(entry));
    }
    for (int i = 0; i < shape.consumables; ++i) {
        auto pack = std::make_shared<Data_Consumables>();
        pack->nID = ++id;
        pack->CreateTime = Day(i);
        pack->strName = "Salt 盐 " + std::to_string(i);
        pack->strHeight = "25 kg";
        pack->nWakeDay = 7 + i % 30;
        d.ConsumablesList.push_back(std::move(pack));
    }
    // Sorting earlier could change which items the tanks get, because placements pick by position
    // in these lists.
    d.SortEquipList();
    d.SortCreatureList();
    return d;
}

std::string MakeHeavySaveRecordJson(const SaveRecordShape& shape) {
    return ToJson(MakeHeavySaveRecord(shape));
}
