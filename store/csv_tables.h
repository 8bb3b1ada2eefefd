#pragma once
// The save record as five CSV tables, for a spreadsheet: water-tests.csv, livestock.csv,
// equipment.csv, maintenance.csv and consumables.csv. Headers in English, dates to the minute,
// decimals with a point, prices as whole numbers, flags as 1 or 0.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "records/local_data.h"

namespace csv {

struct TableNames {
    // The type names by nType; a type beyond the list takes the last name ("Other").
    std::vector<std::string> creatureTypes;
    std::vector<std::string> equipmentTypes;
    // Days before a consumable's interval runs out, negative once it has.
    std::function<int(const Data_Consumables&)> daysLeft;
};

struct TableFile {
    std::string name;  // "water-tests.csv"
    std::string text;
};

std::vector<TableFile> ExportTables(const LocalData& record, const TableNames& names);

}  // namespace csv
