// The parameter chart's rules as tables over one tank with twelve tests in 120 days: the points
// of each range with both of its ends, the gaps of tests that did not measure a parameter, the
// points outside the band (a value on a limit is inside), a parameter without limits, a tank
// without tests, and the walk over the active parameters.
#include "screens/aquariums/chart_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/tick.h"

namespace {

using water::Mark;

constexpr std::int64_t kDay = kTicksPerDay;
const std::int64_t kNow = TicksFromDate(2026, 5, 20, 12, 0);

// These are positions in SetDataList, and the same position selects a test's value and its
// measured flag. An inactive parameter keeps its place, which is why Ca is 3 and not 2.
constexpr std::size_t kKH = 0;   // limits 7 to 9
constexpr std::size_t kNO3 = 1;  // no limits: no band
constexpr std::size_t kCa = 3;   // limits 380 to 450

// A test ago before now; nullopt leaves a slot not measured ("-").
std::shared_ptr<Data_CustomNode> TestAgo(std::int64_t ago, std::optional<float> kh,
                                         std::optional<float> no3, std::optional<float> ca) {
    auto test = std::make_shared<Data_CustomNode>();
    test->CreateTime = kNow - ago;
    test->nID = test->CreateTime;
    const std::pair<std::size_t, std::optional<float>> values[] = {
        {kKH, kh}, {kNO3, no3}, {kCa, ca}};
    for (const auto& [slot, value] : values) {
        test->VaidList[slot] = value.has_value();
        // A slot that was not measured still holds 0, so only the flag in VaidList tells it from a
        // real zero.
        test->DataList[slot] = value.value_or(0);
    }
    return test;
}

Data_Aquarium Fixture() {
    Data_Aquarium tank;
    // The upper limit comes before the lower one in each definition. Two zeros mean that the
    // parameter has no limits.
    tank.SetDataList = {{true, "KH", 9, 7},
                        {true, "NO3", 0, 0},
                        {false, "PO4", 0.1f, 0},
                        {true, "Ca", 450, 380},
                        {false, "Mg", 1400, 1250}};
    // Newest first, as the tank keeps them; the store's order does not matter to the chart.
    tank.ValueList = {
        TestAgo(0, 8, 5, 420),
        TestAgo(5 * kDay, 8, 6, std::nullopt),
        TestAgo(10 * kDay, 6.5f, 7, 400),
        TestAgo(20 * kDay, 8, 8, std::nullopt),
        TestAgo(30 * kDay, 9.5f, 50, 390),  // exactly 30 days before: inside the 30 days
        TestAgo(30 * kDay + 60 * kTicksPerSecond, 8, 9, 385),  // a minute earlier: outside
        TestAgo(60 * kDay, std::nullopt, 10, 380),
        TestAgo(75 * kDay, 6, 11, 379),
        TestAgo(90 * kDay, 7, 12, 450),  // 90 exactly
        TestAgo(100 * kDay, 10, 13, 451),
        TestAgo(110 * kDay, 9, 14, 440),
        TestAgo(120 * kDay, 8, 15, 430),
    };
    return tank;
}

struct RangeCase {
    const char* what;
    std::size_t slot;
    // Zero days stands for every test, without a cutoff.
    int days;
    int points;
    // Each entry is the index of the point that starts an unbroken piece of the line. With 8
    // points, {0, 2} means one piece of points 0 and 1 and another of points 2 to 7.
    std::vector<std::size_t> runs;
    int outOfBand;
    std::vector<Mark> marks;  // of the points, oldest first; empty: not checked
};

// GoogleTest finds this overload by the argument's type and prints the case's description instead
// of its raw bytes.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.what; }

class ChartRange : public testing::TestWithParam<RangeCase> {};

TEST_P(ChartRange, PointsGapsAndBand) {
    const RangeCase& c = GetParam();
    const Data_Aquarium tank = Fixture();
    // The limits come from the definition and the values from the slot, so both must name the same
    // parameter.
    const aquariums::ChartData chart = aquariums::ChartOf(
        water::OldestFirst(tank), tank.SetDataList[c.slot], c.slot, c.days, kNow);
    EXPECT_EQ(static_cast<int>(chart.points.size()), c.points);
    EXPECT_EQ(chart.runs, c.runs);
    EXPECT_EQ(chart.outOfBand, c.outOfBand);
    // Starting at 1 keeps the look back in range for a chart with no point or one. Equal times
    // would fail too.
    for (std::size_t i = 1; i < chart.points.size(); ++i)
        EXPECT_LT(chart.points[i - 1].when, chart.points[i].when) << "oldest first";
    if (!c.marks.empty()) {
        std::vector<Mark> marks;
        for (const auto& p : chart.points) marks.push_back(p.mark);
        EXPECT_EQ(marks, c.marks);
    }
}

const Mark N = Mark::None, A = Mark::Above, B = Mark::Below;
const RangeCase kRanges[] = {
    {"KH, 30 days: the test exactly 30 days old is in, a minute older is not",
     kKH,
     30,
     5,
     {0},
     2,
     {A, N, B, N, N}},
    {"KH, 90 days: the untested day 60 breaks the line",
     kKH,
     90,
     8,
     {0, 2},
     3,
     {N, B, N, A, N, B, N, N}},
    {"KH, a year: on a limit is inside, 10 above and 6 below are out",
     kKH,
     365,
     11,
     {0, 5},
     4,
     {N, N, A, N, B, N, A, N, B, N, N}},
    {"KH, every test", kKH, 0, 11, {0, 5}, 4, {}},
    {"NO3 without limits: no band, nothing out of it, even 50",
     kNO3,
     0,
     12,
     {0},
     0,
     std::vector<Mark>(12, N)},
    {"Ca, 30 days: each untested day is a gap, not a zero", kCa, 30, 3, {0, 1, 2}, 0, {}},
    {"Ca, every test: 379 below, 451 above, 380 and 450 inside",
     kCa,
     0,
     10,
     {0, 8, 9},
     2,
     {N, N, A, N, B, N, N, N, N, N}},
};

INSTANTIATE_TEST_SUITE_P(Chart, ChartRange, testing::ValuesIn(kRanges));

TEST(ChartSpanTest, RangeEndsAtNowAndEveryTestSpansTheTests) {
    const Data_Aquarium tank = Fixture();
    const auto tests = water::OldestFirst(tank);
    const auto ninety = aquariums::ChartOf(tests, tank.SetDataList[kKH], kKH, 90, kNow);
    // A range in days starts at its cutoff even if no test lies there.
    EXPECT_EQ(ninety.from, kNow - 90 * kDay);
    EXPECT_EQ(ninety.to, kNow);
    EXPECT_TRUE(ninety.hasBand);
    EXPECT_EQ(ninety.low, 7);
    EXPECT_EQ(ninety.high, 9);
    const auto all = aquariums::ChartOf(tests, tank.SetDataList[kKH], kKH, 0, kNow);
    // Without a cutoff the span starts at the oldest test, 120 days back.
    EXPECT_EQ(all.from, kNow - 120 * kDay);
    EXPECT_EQ(all.to, kNow);
    EXPECT_FALSE(aquariums::ChartOf(tests, tank.SetDataList[kNO3], kNO3, 0, kNow).hasBand);
}

TEST(ChartSpanTest, ATankWithoutTestsHasNoPoints) {
    const Data_Aquarium empty;
    const Data_CustomDefine kh{true, "KH", 9, 7};
    // Every offered range must cope with no tests, including any that would take its start from
    // the oldest one. The end still falls on now.
    for (int days : aquariums::kChartRangeDays) {
        const auto chart = aquariums::ChartOf(water::OldestFirst(empty), kh, kKH, days, kNow);
        EXPECT_TRUE(chart.points.empty());
        EXPECT_TRUE(chart.runs.empty());
        EXPECT_EQ(chart.outOfBand, 0);
        EXPECT_EQ(chart.to, kNow);
    }
}

TEST(ChartSpanTest, ATestAheadOfNowIsOnlyInEveryTest) {
    Data_Aquarium tank = Fixture();
    // A negative age puts the test two days ahead. It is appended last, so the list is no longer
    // newest first.
    tank.ValueList.push_back(TestAgo(-2 * kDay, 8, 1, 400));
    const auto tests = water::OldestFirst(tank);
    EXPECT_EQ(aquariums::ChartOf(tests, tank.SetDataList[kKH], kKH, 30, kNow).points.size(), 5u);
    const auto all = aquariums::ChartOf(tests, tank.SetDataList[kKH], kKH, 0, kNow);
    // Eleven tests of the fixture measured KH and the future one makes twelve. The span must then
    // stretch past now, or that point would lie outside the chart.
    EXPECT_EQ(all.points.size(), 12u);
    EXPECT_EQ(all.to, kNow + 2 * kDay);
}

struct StepCase {
    const char* what;
    std::vector<bool> active;
    std::size_t from;
    int step;
    // The result is empty when no parameter is active.
    std::optional<std::size_t> to;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.what; }

class ParameterWalk : public testing::TestWithParam<StepCase> {};

TEST_P(ParameterWalk, SkipsInactiveAndWraps) {
    const StepCase& c = GetParam();
    std::vector<Data_CustomDefine> set;
    for (bool on : c.active) set.emplace_back(on, "p", 1, 0);
    EXPECT_EQ(aquariums::StepParameter(set, c.from, c.step), c.to);
}

// Positions 0, 1 and 3 are active; the five inactive ones at the end make a wrap cross a long
// stretch.
const std::vector<bool> kSome = {true, true, false, true, false, false, false, false, false};
// Stepping forward from 3 passes 4 to 8, wraps and stops at 0. The start itself need not be
// active: from 2 the walk finds 3 ahead and 1 behind. It may also return to its start, as with one
// active parameter, and must end after one round when there is none.
const StepCase kSteps[] = {
    {"next over an inactive one", kSome, 1, 1, 3},
    {"next wraps from the last active", kSome, 3, 1, 0},
    {"previous wraps from the first", kSome, 0, -1, 3},
    {"previous over an inactive one", kSome, 3, -1, 1},
    {"from a parameter switched off since, forward", kSome, 2, 1, 3},
    {"from a parameter switched off since, back", kSome, 2, -1, 1},
    {"one active parameter steps to itself", {false, true, false}, 1, 1, 1},
    {"none active", {false, false}, 0, 1, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Chart, ParameterWalk, testing::ValuesIn(kSteps));

TEST(ParameterWalkTest, FirstActive) {
    // The result is a position in the whole set, not among the active parameters, so the skipped
    // first entry still counts.
    EXPECT_EQ(aquariums::FirstParameter({{false, "a", 0, 0}, {true, "b", 0, 0}}), 1u);
    EXPECT_EQ(aquariums::FirstParameter({}), std::nullopt);
}

// Path separators, characters such as ":" and "?" and line breaks each become "-", so "../Reef/A"
// yields one file name rather than a path. Dots, spaces and Chinese characters stay.
TEST(PictureNameTest, OneFileWhateverTheNames) {
    EXPECT_EQ(aquariums::PictureName("Living room reef", "KH"), "Living room reef-KH.png");
    EXPECT_EQ(aquariums::PictureName("../Reef/A", "NO3\\x"), "..-Reef-A-NO3-x.png");
    EXPECT_EQ(aquariums::PictureName("客厅珊瑚缸", "Ca:Mg?"), "客厅珊瑚缸-Ca-Mg-.png");
    EXPECT_EQ(aquariums::PictureName("a\nb", "c"), "a-b-c.png");
}

}  // namespace
