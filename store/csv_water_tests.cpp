/*
 * Writes the tanks' water tests as a table and takes such a table back in two steps.
 * PlanWaterTests checks the whole text against the tanks and only describes the tests to add;
 * AddPlannedTests then makes the records. A plan names its tanks by index, so the tank list must
 * keep its order between the two calls. After an error the plan may still hold the rows before it,
 * and AddPlannedTests does not look at the error, so the caller must check ok() first.
 */
#include "store/csv_water_tests.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "store/csv_text.h"
#include "store/csv_values.h"
#include "store/water_reading.h"

namespace csv {

namespace {

// The position here is also the position in a test's VaidList and DataList, in PlannedTest::values
// and in slotColumns. Reordering the names would put readings under the wrong parameter.
constexpr std::array<std::string_view, Data_CustomNode::kDefaultPositions> kSlotNames = {
    "NH3", "NO2", "NO3", "PO4", "KH", "Mg", "Ca", "K", "PH"};

std::string Lower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

// A test's time to the minute, as the table writes it: two tests of a tank in the same minute
// are the same test.
std::int64_t Minute(std::int64_t ticks) {
    // Division rounds toward zero, so times before tick 0 are moved down by one: tick -1 gives
    // minute -1, not minute 0, which belongs to the ticks from 0 on.
    const std::int64_t m = ticks / kTicksPerMinute;
    return (ticks % kTicksPerMinute < 0 ? m - 1 : m);
}

struct SameTest {
    std::size_t operator()(const std::pair<std::size_t, std::int64_t>& key) const {
        // The multiplication spreads small tank indexes over the high bits before they are mixed
        // with the minute. Equal hashes do no harm, as the set still compares the pairs
        // themselves.
        return std::hash<std::int64_t>()(key.second) ^ (key.first * 0x9E3779B97F4A7C15ull);
    }
};

std::string At(int line, const std::string& reason) {
    return "line " + std::to_string(line) + ": " + reason;
}

}  // namespace

const std::array<std::string_view, Data_CustomNode::kDefaultPositions>& WaterTestSlotNames() {
    return kSlotNames;
}

std::string WaterTestsTable(const LocalData& record) {
    std::vector<std::string_view> header = {"tank", "date"};
    header.insert(header.end(), kSlotNames.begin(), kSlotNames.end());
    TableWriter table(header);
    // Pointers are sorted instead of the tank's own list, which stays in its order; the stable
    // sort keeps tests of equal time as the list has them.
    std::vector<const Data_CustomNode*> tests;
    for (const auto& tank : record.AquariumList) {
        if (!tank) continue;
        tests.clear();
        for (const auto& test : tank->ValueList)
            if (test) tests.push_back(test.get());
        std::stable_sort(tests.begin(), tests.end(), [](const auto* a, const auto* b) {
            return a->CreateTime < b->CreateTime;
        });
        for (const Data_CustomNode* test : tests) {
            table.Field(tank->strName).Field(DateCell(test->CreateTime));
            for (std::size_t slot = 0; slot < kSlotNames.size(); ++slot) {
                // A slot counts only when its flag is set and both lists reach that far. Otherwise
                // the cell stays empty, which reads back as not measured, while "0" would read
                // back as a reading.
                const bool measured = slot < test->VaidList.size() && test->VaidList[slot] &&
                                      slot < test->DataList.size();
                table.Field(measured ? DecimalCell(test->DataList[slot]) : std::string());
            }
            table.EndRow();
        }
    }
    return table.Take();
}

WaterTestPlan PlanWaterTests(std::string_view text,
                             const std::vector<std::shared_ptr<Data_Aquarium>>& tanks) {
    WaterTestPlan plan;
    const ReadOutcome table = ReadTable(text);
    if (!table.error.empty()) {
        plan.error = At(table.errorLine, table.error);
        return plan;
    }
    // ReadTable drops blank lines, so the header may stand below some of them.
    if (table.records.empty()) {
        plan.error = At(1, "the file has no header row");
        return plan;
    }

    // The header: where each known column stands.
    const Record& header = table.records.front();
    std::optional<std::size_t> tankColumn;
    std::optional<std::size_t> dateColumn;
    std::array<std::optional<std::size_t>, kSlotNames.size()> slotColumns;
    for (std::size_t c = 0; c < header.fields.size(); ++c) {
        const std::string name = Lower(Trim(header.fields[c]));
        // Points at the place that should remember this column, or stays null for an unknown name.
        // The places are optionals because 0 is a valid column.
        std::optional<std::size_t>* column = nullptr;
        if (name == "tank") column = &tankColumn;
        if (name == "date") column = &dateColumn;
        for (std::size_t s = 0; s < kSlotNames.size(); ++s)
            if (name == Lower(kSlotNames[s])) column = &slotColumns[s];
        if (!column) continue;  // a column of another program: ignored
        // Names are compared in lower case, so "KH" and "kh" are the same column twice, and
        // nothing tells which one to use.
        if (*column) {
            plan.error = At(header.line, "the column " + Trim(header.fields[c]) + " appears twice");
            return plan;
        }
        *column = c;
    }
    if (!tankColumn || !dateColumn) {
        plan.error = At(header.line, std::string("no ") + (tankColumn ? "date" : "tank") +
                                         " column in the header");
        return plan;
    }

    // Tests already kept, by tank and minute; each row read joins them.
    std::unordered_set<std::pair<std::size_t, std::int64_t>, SameTest> kept;
    // The key's first half is the index in tanks, the same number that test.tank gets below.
    for (std::size_t t = 0; t < tanks.size(); ++t) {
        if (!tanks[t]) continue;
        for (const auto& test : tanks[t]->ValueList)
            if (test) kept.insert({t, Minute(test->CreateTime)});
    }

    // In a comma table a decimal comma would already have split the field, so it is accepted only
    // between semicolons.
    const bool decimalComma = table.separator == ';';
    for (std::size_t r = 1; r < table.records.size(); ++r) {
        const Record& row = table.records[r];
        // Extra fields mean that the cells no longer line up with the header. A full row with 7,5
        // written in a comma table, for example, comes out one field too long.
        if (row.fields.size() > header.fields.size()) {
            plan.error =
                At(row.line, std::to_string(row.fields.size()) + " fields where the header has " +
                                 std::to_string(header.fields.size()));
            return plan;
        }
        // Rows may be shorter than the header, as when trailing empty cells were left off; the
        // cells they lack read as empty.
        auto cell = [&row](std::size_t column) -> std::string_view {
            return column < row.fields.size() ? std::string_view(row.fields[column])
                                              : std::string_view();
        };
        PlannedTest test;
        test.line = row.line;
        const std::string_view name = cell(*tankColumn);
        // The name must match exactly, case and blanks included, and the first tank that has it
        // takes the row.
        const auto tank = std::find_if(tanks.begin(), tanks.end(),
                                       [name](const auto& t) { return t && t->strName == name; });
        if (tank == tanks.end()) {
            plan.error = At(row.line, "no tank named \"" + std::string(name) + "\"");
            return plan;
        }
        test.tank = static_cast<std::size_t>(tank - tanks.begin());
        const auto time = ReadDateCell(cell(*dateColumn));
        if (!time) {
            plan.error = At(row.line, "the date \"" + std::string(cell(*dateColumn)) +
                                          "\" does not read as YYYY-MM-DD HH:MM");
            return plan;
        }
        test.time = *time;
        for (std::size_t s = 0; s < kSlotNames.size(); ++s) {
            if (!slotColumns[s]) continue;
            const std::string value = Trim(cell(*slotColumns[s]));
            // Empty, or the app's own mark for a reading not measured.
            if (value.empty() || value == "-") continue;
            const auto number = ReadDecimalCell(value, decimalComma);
            if (!number) {
                plan.error =
                    At(row.line, std::string(kSlotNames[s]) + " \"" + value + "\" is not a number");
                return plan;
            }
            test.values[s] = StoredReading(*number);
        }
        // The insert both looks up and records the key, so a later row of the same tank and minute
        // is skipped too. A test taken at 14:05:09 is exported as 14:05 and reads back as
        // 14:05:00; both fall in one minute, so importing an exported table again adds nothing for
        // it.
        if (!kept.insert({test.tank, Minute(test.time)}).second) {
            ++plan.skipped;
            continue;
        }
        plan.added.push_back(std::move(test));
    }
    return plan;
}

void AddPlannedTests(const WaterTestPlan& plan,
                     std::vector<std::shared_ptr<Data_Aquarium>>& tanks) {
    // The identities in use, by tank. A tank's set is filled when its first planned test comes up,
    // and changed also marks which tanks need sorting at the end.
    std::vector<std::unordered_set<std::int64_t>> taken(tanks.size());
    std::vector<bool> changed(tanks.size(), false);
    for (const PlannedTest& planned : plan.added) {
        if (planned.tank >= tanks.size() || !tanks[planned.tank]) continue;
        Data_Aquarium& tank = *tanks[planned.tank];
        auto& ids = taken[planned.tank];
        if (!changed[planned.tank]) {
            for (const auto& test : tank.ValueList)
                if (test) ids.insert(test->nID);
            changed[planned.tank] = true;
        }
        auto test = std::make_shared<Data_CustomNode>();
        test->CreateTime = planned.time;
        // Both lists are indexed directly, which relies on a new Data_CustomNode already having
        // its default positions.
        for (std::size_t s = 0; s < planned.values.size(); ++s) {
            test->VaidList[s] = planned.values[s].has_value();
            test->DataList[s] = planned.values[s].value_or(0.0f);
        }
        // The next free identity above its own, as every test added gets.
        while (!ids.insert(test->nID).second)
            test->nID = static_cast<std::int64_t>(static_cast<std::uint64_t>(test->nID) + 1);
        tank.ValueList.push_back(std::move(test));
    }
    // Sorting waits until everything is added, so each changed tank is sorted once however many
    // tests it gained.
    for (std::size_t t = 0; t < tanks.size(); ++t)
        if (changed[t]) tanks[t]->SortValueList();
}

}  // namespace csv
