// The CSV tables: what the export writes for the cases a spreadsheet trips over, what the
// water-test import makes of a file (and the line it stops at), and the round trip of a heavy
// record's tests.
#include "store/csv_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bench/save_record_generator.h"
#include "core/tick.h"
#include "store/csv_water_tests.h"

namespace {

std::shared_ptr<Data_Aquarium> Tank(const std::string& name) {
    auto tank = std::make_shared<Data_Aquarium>();
    tank->strName = name;
    return tank;
}

// Builds a test in which only the listed slots count as measured: {{2, 5}} sets flag and value of
// slot 2, which is NO3. Slots must lie in 0 to 8, as the flags are sized to nine and indexed
// unchecked.
std::shared_ptr<Data_CustomNode> WaterTest(std::int64_t time,
                                           std::vector<std::pair<int, float>> set) {
    auto test = std::make_shared<Data_CustomNode>();
    test->CreateTime = time;
    test->VaidList.assign(9, false);
    for (auto [slot, value] : set) {
        test->VaidList[slot] = true;
        test->DataList[slot] = value;
    }
    return test;
}

// The columns after the date stand in slot order, NH3 at 0 to PH at 8. The text may follow the
// byte order mark directly only because t is no hex digit; a name starting with a to f would be
// read as part of the \xBF escape.
const std::string kHeader = "\xEF\xBB\xBFtank,date,NH3,NO2,NO3,PO4,KH,Mg,Ca,K,PH\r\n";

struct ExportCase {
    const char* what;
    std::string tank;
    std::vector<std::pair<int, float>> readings;
    std::string row;  // the row written after the header
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of ExportCase.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.what; }

class WaterTestsExportTest : public ::testing::TestWithParam<ExportCase> {};

TEST_P(WaterTestsExportTest, WritesTheRowASpreadsheetReadsBack) {
    const ExportCase& c = GetParam();
    LocalData record;
    auto tank = Tank(c.tank);
    // The 59 seconds are there to show that the export cuts to the minute and does not round: the
    // rows say 14:05.
    tank->ValueList.push_back(WaterTest(TicksFromDate(2026, 1, 31, 14, 5, 59), c.readings));
    record.AquariumList.push_back(tank);
    EXPECT_EQ(csv::WaterTestsTable(record), kHeader + c.row);
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// hold only letters, digits and underscores. In the decimals case slot 0 is measured as 0 and
// written as 0, while the unset slots 1 and 2 stay blank; 0.01f must come out as 0.01, not with
// the digits of its binary value.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaterTestsExportTest,
    ::testing::Values(
        ExportCase{"quoted",
                   "Reef, \"big\"\nroom",
                   {{2, 5}},
                   "\"Reef, \"\"big\"\"\nroom\",2026-01-31 14:05,,,5,,,,,,\r\n"},
        ExportCase{"chinese", "主缸", {{8, 8.2f}}, "主缸,2026-01-31 14:05,,,,,,,,,8.2\r\n"},
        ExportCase{"unmeasured", "Main", {}, "Main,2026-01-31 14:05,,,,,,,,,\r\n"},
        ExportCase{"decimals",
                   "Main",
                   {{0, 0}, {3, 0.01f}, {4, 7.5f}, {5, 1350}, {6, 420.25f}, {7, 0.1f}},
                   "Main,2026-01-31 14:05,0,,,0.01,7.5,1350,420.25,0.1,\r\n"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ListTablesExportTest, StatesFlagsPricesAndDaysLeft) {
    LocalData record;
    auto living = std::make_shared<Data_Creature>();
    living->strName = "Nemo";
    living->nType = 0;
    living->nPrice = 60;
    living->CreateTime = TicksFromDate(2025, 6, 1, 9, 30);
    // Both copies are taken from the living animal, so its fields must be set first. The sold one
    // is not copied from the dead one, which would carry the death flag along.
    auto dead = std::make_shared<Data_Creature>(*living);
    dead->strName = "海葵";
    dead->nType = 9;  // beyond the catalog: the last name
    dead->bDead = true;
    dead->DeadTime = TicksFromDate(2025, 7, 2, 10, 0);
    dead->strNote = "line one\nline two";
    auto sold = std::make_shared<Data_Creature>(*living);
    sold->bSell = true;
    sold->nSellPrice = 80;
    sold->SellTime = TicksFromDate(2025, 8, 3, 11, 0);
    record.CreatureList = {living, dead, sold};

    // Brand, specifications, shop and price are not set, so OCEAN, 100g, Aquarium Shop and 60 in
    // the expected row are the record's defaults.
    auto pump = std::make_shared<Data_Equipment>();
    pump->strName = "Pump";
    pump->nType = 1;
    pump->strNote = "";
    pump->CreateTime = TicksFromDate(2025, 5, 1, 8, 0);
    pump->bSell = true;
    pump->nSellPrice = 20;
    pump->SellTime = TicksFromDate(2025, 9, 1, 8, 0);
    record.EquipMentList = {pump};

    auto tank = Tank("Main");
    // Only cleaning is switched off, and the expected row still names what was cleaned: the flag
    // does not blank the text beside it. The other values in that row are defaults.
    auto change = std::make_shared<Data_Aquarium_Maintenance>();
    change->CreateTime = TicksFromDate(2025, 10, 1, 18, 0);
    change->bClean = false;
    // The comma forces quotes around the amount in the expected row.
    change->strCnt = "5,5 ml";
    tank->MaintenancesList = {change};
    record.AquariumList = {tank};

    auto salt = std::make_shared<Data_Consumables>();
    salt->strName = "Salt";
    salt->strHeight = "25 kg";
    salt->CreateTime = TicksFromDate(2025, 11, 1, 0, 0);
    salt->nWakeDay = 30;
    record.ConsumablesList = {salt};

    // The lists turn type numbers into names by position, so the pump's type 1 gives the second
    // equipment name. The function stands in for a count from today's date and keeps the result
    // fixed: 30 - 31 gives -1, which is written with its sign.
    csv::TableNames names{{"Fish", "Coral", "Other"},
                          {"Food", "Pump"},
                          [](const Data_Consumables& c) { return c.nWakeDay - 31; }};
    const auto files = csv::ExportTables(record, names);
    // Stops the test here on a wrong count, as the lines below index up to files[4].
    ASSERT_EQ(files.size(), 5u);
    EXPECT_EQ(files[1].name, "livestock.csv");
    // The state decides which columns are filled: died for the dead animal, sold_for and sold_on
    // for the sold one, none of them for the living one.
    EXPECT_EQ(files[1].text,
              "\xEF\xBB\xBFname,type,price,bought,state,died,sold_for,sold_on,note\r\n"
              "Nemo,Fish,60,2025-06-01 09:30,living,,,,\r\n"
              "海葵,Other,60,2025-06-01 09:30,dead,2025-07-02 10:00,,,\"line one\nline two\"\r\n"
              "Nemo,Fish,60,2025-06-01 09:30,sold,,80,2025-08-03 11:00,\r\n");
    EXPECT_EQ(files[2].name, "equipment.csv");
    EXPECT_EQ(files[2].text,
              "\xEF\xBB\xBFname,type,brand,specifications,shop,price,bought,sold,sold_for,"
              "sold_on,note\r\n"
              "Pump,Pump,OCEAN,100g,Aquarium Shop,60,2025-05-01 08:00,1,20,2025-09-01 08:00,\r\n");
    EXPECT_EQ(files[3].name, "maintenance.csv");
    EXPECT_EQ(files[3].text,
              "\xEF\xBB\xBFtank,date,water_change,percent,cleaning,cleaned,medicine,"
              "medicine_name,amount,interval,note\r\n"
              "Main,2025-10-01 18:00,1,20,0,Clean,1,Medicine Name,\"5,5 ml\",7,\r\n");
    EXPECT_EQ(files[4].name, "consumables.csv");
    EXPECT_EQ(files[4].text,
              "\xEF\xBB\xBFname,second_field,note,start,interval,days_left\r\n"
              "Salt,25 kg,,2025-11-01 00:00,30,-1\r\n");
}

// --- Import. Tanks "Main" (one test at 2026-01-10 08:00:30) and "主缸".
struct ImportCase {
    const char* what;
    std::string file;
    std::string error;  // expected "line N: ..." prefix; empty for a file that imports
    int added = 0;
    int skipped = 0;
    // The first added test's readings by slot (NaN: not measured), when checked.
    std::vector<float> first = {};
};

void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.what; }

class WaterTestsImportTest : public ::testing::TestWithParam<ImportCase> {
protected:
    void SetUp() override {
        tanks = {Tank("Main"), Tank("主缸")};
        // The half minute matters: the duplicates case gives this test's time as 08:00, and it
        // must still match, since times are compared by the minute.
        tanks[0]->ValueList.push_back(WaterTest(TicksFromDate(2026, 1, 10, 8, 0, 30), {{2, 5}}));
    }
    std::vector<std::shared_ptr<Data_Aquarium>> tanks;
};

TEST_P(WaterTestsImportTest, ReadsTheFileAllOrNothing) {
    const ImportCase& c = GetParam();
    const csv::WaterTestPlan plan = csv::PlanWaterTests(c.file, tanks);
    // Only the start of the message is compared, so a case may leave out its tail. A file that
    // wrongly imports has an empty error and fails here too.
    if (!c.error.empty()) {
        EXPECT_EQ(plan.error.substr(0, c.error.size()), c.error) << plan.error;
        return;
    }
    // Stops before the plan's contents are read, as they mean nothing after an error.
    ASSERT_TRUE(plan.ok()) << plan.error;
    EXPECT_EQ(static_cast<int>(plan.added.size()), c.added);
    EXPECT_EQ(plan.skipped, c.skipped);
    // A case may list fewer than nine slots; those after its last are not checked.
    for (std::size_t s = 0; s < c.first.size(); ++s) {
        const auto& value = plan.added.at(0).values[s];
        // NaN is unequal to itself, so the marker for an unmeasured slot has to be found with
        // isnan.
        if (std::isnan(c.first[s])) {
            EXPECT_FALSE(value.has_value()) << "slot " << s;
        } else {
            ASSERT_TRUE(value.has_value()) << "slot " << s;
            EXPECT_FLOAT_EQ(*value, c.first[s]) << "slot " << s;
        }
    }
}

const float kNone = std::nanf("");

// In duplicates_skipped the first row meets Main's own test and the third repeats the second, as
// 2026/1/11 8:00 is the same minute; the other tank's row at that minute is kept, giving 2 added
// and 2 skipped. With semicolons, 5,5 reads as 5.5 and a KH of -1 becomes 0.01. In the last case
// the empty line and the row of bare commas count neither as added nor as skipped, a NO3 of 0 is a
// real reading, and a lone dash is no error.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaterTestsImportTest,
    ::testing::Values(
        ImportCase{"no_such_tank",
                   "tank,date,NO3\r\nMain,2026-01-11 08:00,5\r\nNowhere,2026-01-12 08:00,5\r\n",
                   "line 3: no tank named \"Nowhere\""},
        ImportCase{"bad_date", "tank,date,NO3\nMain,2026-02-30 08:00,5\n",
                   "line 2: the date \"2026-02-30 08:00\" does not read"},
        ImportCase{"not_a_number", "tank,date,NO3,PO4\nMain,2026-01-11 08:00,5,0.0x3\n",
                   "line 2: PO4 \"0.0x3\" is not a number"},
        ImportCase{"too_many_fields",
                   "tank,date,NO3\nMain,2026-01-11 08:00,5\nMain,2026-01-12,5,6\n",
                   "line 3: 4 fields where the header has 3"},
        // A note over two physical lines: the bad row after it is counted by the file's lines.
        ImportCase{"line_after_a_broken_field",
                   "tank,note,date\nMain,\"two\nlines\",2026-01-11 08:00\nMain,,yesterday\n",
                   "line 4: the date \"yesterday\""},
        ImportCase{"unclosed_quote", "tank,date\nMain,\"2026-01-11\n", "line 2: a quoted field"},
        ImportCase{"no_date_column", "tank,when,NO3\nMain,2026-01-11 08:00,5\n",
                   "line 1: no date column"},
        ImportCase{"semicolons_and_decimal_commas",
                   "\xEF\xBB\xBFtank;date;NO3;PO4;KH\r\nMain;2026-01-11 08:00;5,5;0,03;-1\r\n",
                   "",
                   1,
                   0,
                   {kNone, kNone, 5.5f, 0.03f, 0.01f, kNone, kNone, kNone, kNone}},
        ImportCase{"any_order_any_case_unknown_ignored",
                   "PH,Note,DATE,Tank,ca\n8.2,\"fed, then tested\",2026-01-11 08:00,主缸,420\n",
                   "",
                   1,
                   0,
                   {kNone, kNone, kNone, kNone, kNone, kNone, 420, kNone, 8.2f}},
        ImportCase{"duplicates_skipped",
                   // The minute of Main's own test, then one row twice, in another tank too.
                   "tank,date,NO3\nMain,2026-01-10 08:00,7\nMain,2026-01-11 08:00,1\n"
                   "Main,2026/1/11 8:00,2\n主缸,2026-01-11 08:00,3\n",
                   "", 2, 2},
        ImportCase{"lf_without_mark_and_blank_lines",
                   "tank,date,NO3\n\nMain,2026-01-11,0\n,,\nMain,2026-01-12 07:30:15,-\n",
                   "",
                   2,
                   0,
                   {kNone, kNone, 0, kNone}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(WaterTestsAddTest, AddsThePlanSortedAndEachWithItsOwnIdentity) {
    std::vector<std::shared_ptr<Data_Aquarium>> tanks = {Tank("Main")};
    auto old = WaterTest(TicksFromDate(2026, 1, 10, 8, 0), {{2, 5}});
    tanks[0]->ValueList.push_back(old);
    // The rows lie on either side of the existing test and out of date order, so appending them
    // would not give the expected newest-first list of the 12th, 10th and 9th.
    const auto plan = csv::PlanWaterTests(
        "tank,date,NO3\nMain,2026-01-12 08:00,1\nMain,2026-01-09 08:00,2\n", tanks);
    ASSERT_TRUE(plan.ok()) << plan.error;
    ClockReadingBatch sameClock;  // tests made in one clock tick would share an identity
    csv::AddPlannedTests(plan, tanks);
    const auto& tests = tanks[0]->ValueList;
    ASSERT_EQ(tests.size(), 3u);
    EXPECT_EQ(tests[0]->CreateTime, TicksFromDate(2026, 1, 12, 8, 0));
    // Compares pointers: the test already in the tank must stay the same object, not be replaced
    // by a copy.
    EXPECT_EQ(tests[1], old);
    // The file has no NH3 column, so slot 0 must be marked unmeasured.
    EXPECT_FALSE(tests[0]->VaidList[0]);
    EXPECT_FLOAT_EQ(tests[2]->DataList[2], 2);
    EXPECT_NE(tests[0]->nID, tests[2]->nID);
    EXPECT_NE(tests[0]->nID, old->nID);
    EXPECT_NE(tests[2]->nID, old->nID);
}

// Compares exported text, not records, because the export drops what the file cannot carry, such
// as seconds. Equal text shows that dates, blanks and decimals survive being written, read and
// written again.
TEST(WaterTestsRoundTripTest, TheHeavyRecordsTestsComeBackByteForByte) {
    const LocalData heavy = MakeHeavySaveRecord();
    const std::string exported = csv::WaterTestsTable(heavy);
    // Generated a second time, not copied from the first: AquariumList holds shared pointers, so
    // clearing the tanks of a plain copy would empty the first record too. This relies on the
    // generator giving the same record on each call.
    LocalData copy = MakeHeavySaveRecord();
    std::size_t tests = 0;
    for (auto& tank : copy.AquariumList) {
        tests += tank->ValueList.size();
        // The tanks must be emptied before planning, or each row would meet its own test and be
        // skipped.
        tank->ValueList.clear();
    }
    const auto plan = csv::PlanWaterTests(exported, copy.AquariumList);
    ASSERT_TRUE(plan.ok()) << plan.error;
    EXPECT_EQ(plan.added.size(), tests);
    // Also needs a generated record in which no tank has two tests within one minute.
    EXPECT_EQ(plan.skipped, 0);
    csv::AddPlannedTests(plan, copy.AquariumList);
    EXPECT_EQ(csv::WaterTestsTable(copy), exported);
}

}  // namespace
