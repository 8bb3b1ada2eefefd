#pragma once
// The water tests as a CSV table, one row a test: the tank's name, the date, then the nine
// slots of the test under the names of the default parameter set (NH3 ... PH), a slot not
// measured as an empty cell. Reading such a table back adds its rows as tests of the tanks of
// those names, all or nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/local_data.h"

namespace csv {

// The column names of the nine slots, in slot order: NH3 NO2 NO3 PO4 KH Mg Ca K PH.
const std::array<std::string_view, Data_CustomNode::kDefaultPositions>& WaterTestSlotNames();

// The table of every tank's tests: tanks in the record's order, each tank's tests oldest first.
std::string WaterTestsTable(const LocalData& record);

// One row read: a test for the tank at `tank` in the tank list.
struct PlannedTest {
    std::size_t tank = 0;
    std::int64_t time = 0;
    std::array<std::optional<float>, Data_CustomNode::kDefaultPositions> values;
    int line = 0;  // where it stands in the file
};

struct WaterTestPlan {
    std::vector<PlannedTest> added;  // in the file's order
    int skipped = 0;  // rows of a tank and minute that a test, or an earlier row, already has
    // Empty when every row reads; else "line N: reason" for the first one that does not.
    std::string error;
    bool ok() const { return error.empty(); }
};

// Reads a water-test table against the tanks, changing nothing. Columns are found by their
// header names in any order and case; `tank` and `date` must be there, a missing parameter is
// not measured, unknown columns are ignored. A semicolon table may write decimals with a comma.
// Readings are stored as the test editor stores them (a negative reading as 0.01).
WaterTestPlan PlanWaterTests(std::string_view text,
                             const std::vector<std::shared_ptr<Data_Aquarium>>& tanks);

// Adds the planned tests to the tanks, each with an identity no other test of its tank holds,
// and sorts each tank's tests newest first. The caller writes the record.
void AddPlannedTests(const WaterTestPlan& plan, std::vector<std::shared_ptr<Data_Aquarium>>& tanks);

}  // namespace csv
