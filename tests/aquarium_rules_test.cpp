// The rules of the tank screens as tables: the maintenance countdown, a tank's age, a measured
// value against its limits, what a typed value stores, which slots take a row, and the tidying
// of a tank's stocking.
#include "screens/aquariums/aquarium_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/tick.h"
#include "screens/kit/format.h"

namespace {

// Checks the tank rules on values built in memory, with no screen or save file. The countdown and
// reading tables run as parameterized tests, one per row, while the smaller rules loop or compare
// directly. Times are ticks counted back from a fixed now, so results do not depend on the day the
// tests run. The tidying tests share a small store of two creatures and a pump, and each fills the
// tank's NodeList before calling TidyStocking, which changes the tank in place.
constexpr std::int64_t kDay = kTicksPerDay;
constexpr std::int64_t kHour = kTicksPerHour;

// entryBeforeNow is in ticks and negative for an entry dated after now; interval is in days. An
// empty daysLeft means there is nothing to count.
struct CountdownCase {
    const char* what;
    bool entry;
    std::int64_t entryBeforeNow;
    int interval;
    double fill;  // NaN: no number, which the fill shows as empty
    std::optional<int> daysLeft;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of the type.
// Failures then name the case instead of dumping its bytes.
void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.what; }

class MaintenanceCountdown : public testing::TestWithParam<CountdownCase> {};

TEST_P(MaintenanceCountdown, FillAndDaysLeft) {
    const CountdownCase& c = GetParam();
    const std::int64_t now = TicksFromDate(2026, 5, 20, 18, 0);
    Data_Aquarium_Maintenance entry;
    entry.CreateTime = now - c.entryBeforeNow;
    entry.nWakeDay = c.interval;
    const aquariums::Countdown countdown =
        aquariums::MaintenanceCountdown(c.entry ? &entry : nullptr, now);
    // NaN equals nothing, itself included, and the difference of two infinities is NaN, which no
    // tolerance accepts. Hence one check for NaN, plain equality for infinity and a tolerance for
    // the rest.
    if (std::isnan(c.fill)) {
        EXPECT_TRUE(std::isnan(countdown.fill)) << countdown.fill;
    } else if (std::isinf(c.fill)) {
        EXPECT_EQ(countdown.fill, c.fill);
    } else {
        EXPECT_NEAR(countdown.fill, c.fill, 1e-6);
    }
    EXPECT_EQ(countdown.daysLeft, c.daysLeft);
}

// fill is 1 minus elapsed time over interval, and daysLeft is the interval minus the whole days
// gone. 36 hours of 7 days give 1 - 36/168, about 0.786, and 7 - 1 = 6 days; 10 days of 7 give
// about -0.43 and -3. With interval 0 the division yields NaN at the entry's moment and minus
// infinity an hour later.
const CountdownCase kCountdowns[] = {
    {"no entry: an empty bar and nothing to count", false, 0, 7, 0, std::nullopt},
    {"an entry dated ahead: a full bar", true, -5 * kHour, 7, 1, std::nullopt},
    {"36 hours of 7 days", true, 36 * kHour, 7, 1 - 36.0 / 168, 6},
    {"3 days of 7", true, 3 * kDay, 7, 1 - 3.0 / 7, 4},
    {"10 days of 7 is overdue", true, 10 * kDay, 7, 1 - 240.0 / 168, -3},
    {"interval 0 at the entry's moment", true, 0, 0, std::nan(""), 0},
    {"interval 0 an hour on", true, kHour, 0, -INFINITY, 0},
    // An older save's negative interval is overdue, not a full bar.
    {"interval -3 a day on", true, kDay, -3, 0, -4},
};

INSTANTIATE_TEST_SUITE_P(Tanks, MaintenanceCountdown, testing::ValuesIn(kCountdowns));

TEST(TankAgeTest, WholeDaysTowardZero) {
    const std::int64_t now = TicksFromDate(2026, 5, 20, 18, 0);
    // 2 days and 23 hours count as 2. The next line's time lies 5 hours ahead and gives 0, not -1,
    // because the fraction is cut off toward zero.
    EXPECT_EQ(aquariums::DaysSince(now - 2 * kDay - 23 * kHour, now), 2);
    EXPECT_EQ(aquariums::DaysSince(now + 5 * kHour, now), 0);
    EXPECT_EQ(aquariums::DaysSince(now - 213 * kDay, now), 213);
}

struct ReadingCase {
    const char* what;
    float value;
    bool measured;
    float upper;
    float lower;
    const char* shown;
    aquariums::Mark mark;
};

void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.what; }

class SlotReading : public testing::TestWithParam<ReadingCase> {};

TEST_P(SlotReading, ValueAndMark) {
    const ReadingCase& c = GetParam();
    Data_CustomNode test;
    // Written without resizing, so a new Data_CustomNode must already hold at least five slots.
    test.DataList[4] = c.value;
    test.VaidList[4] = c.measured;
    const Data_CustomDefine param(true, "KH", c.upper, c.lower);
    const aquariums::Reading reading = aquariums::ReadSlot(test, param, 4);
    EXPECT_EQ(reading.measured, c.measured);
    // An unmeasured slot shows a dash whatever number it holds; the "not measured" row keeps a 12
    // there to prove it.
    EXPECT_EQ(reading.measured ? kit::Measured(reading.value) : QStringLiteral("-"), c.shown);
    EXPECT_EQ(reading.mark, c.mark);
}

using aquariums::Mark;
// The limits themselves are still in range: 7.5 with an upper limit of 7.5 gets no mark. In the
// last row 8 is over 7 and under 9 at once, and the result is Above.
const ReadingCase kReadings[] = {
    {"NH3 0.05 over 0.02", 0.05f, true, 0.02f, 0, "0.05", Mark::Above},
    {"KH 6 under 6.5", 6, true, 7.5f, 6.5f, "6", Mark::Below},
    {"on the upper limit", 7.5f, true, 7.5f, 6.5f, "7.5", Mark::None},
    {"on the lower limit", 6.5f, true, 7.5f, 6.5f, "6.5", Mark::None},
    {"Mg 1450.25 over 1450", 1450.25f, true, 1450, 1350, "1450.25", Mark::Above},
    {"three decimals at most", 8.12345f, true, 8.4f, 7.8f, "8.123", Mark::None},
    {"not measured", 12, false, 7.5f, 6.5f, "-", Mark::None},
    // Limits typed the wrong way round: above wins.
    {"above and below at once", 8, true, 7, 9, "8", Mark::Above},
};

INSTANTIATE_TEST_SUITE_P(Tanks, SlotReading, testing::ValuesIn(kReadings));

TEST(SlotReadingTest, ASlotBeyondTheTestIsNotMeasured) {
    Data_CustomNode test;
    // Three slots and a request for index 5: the result must be an unmeasured reading, not an
    // access past the end of the lists.
    test.DataList.resize(3);
    test.VaidList.resize(3);
    EXPECT_FALSE(aquariums::ReadSlot(test, Data_CustomDefine(true, "PH", 8.4f, 7.8f), 5).measured);
}

struct TypedCase {
    const char* typed;
    bool measured;
    float stored;
    const char* shown;
};

TEST(TypedValueTest, WhatATestStores) {
    // A typed 0 is a measured zero, while a dash, an empty field or a word stores 0 with measured
    // false. 12.3456 is stored in full and only its display is rounded to 12.346.
    const TypedCase cases[] = {
        {"0.004", true, 0.01f, "0.01"},
        {"-3", true, 0.01f, "0.01"},
        {"0", true, 0, "0"},
        {"12.3456", true, 12.3456f, "12.346"},
        {"-", false, 0, "-"},
        {"", false, 0, "-"},
        {"high", false, 0, "-"},
        {"７.５", true, 7.5f, "7.5"},
        {"0.01", true, 0.01f, "0.01"},
        {"1450", true, 1450, "1450"},
    };
    for (const TypedCase& c : cases) {
        const aquariums::Stored stored = aquariums::StoreTyped(kit::ReadDecimal(c.typed));
        EXPECT_EQ(stored.measured, c.measured) << c.typed;
        EXPECT_FLOAT_EQ(stored.value, c.stored) << c.typed;
        EXPECT_EQ(stored.measured ? kit::Measured(stored.value) : QStringLiteral("-"), c.shown)
            << c.typed;
    }
}

TEST(ActiveSlotsTest, InactiveParametersTakeNoRow) {
    std::vector<Data_CustomDefine> set(9, Data_CustomDefine(true, "P", 1, 0));
    set[1].bActive = false;
    set[5].bActive = false;
    EXPECT_EQ(aquariums::ActiveSlots(set, 9, 9), (std::vector<std::size_t>{0, 2, 3, 4, 6, 7, 8}));
    // Bounded by the rows there are and by the slots the test holds.
    EXPECT_EQ(aquariums::ActiveSlots(set, 9, 3), (std::vector<std::size_t>{0, 2, 3}));
    // The bound applies to the position in the set, not to the number of results: with 4 rows,
    // slot 4 stays out although only three slots were found.
    EXPECT_EQ(aquariums::ActiveSlots(set, 4, 9), (std::vector<std::size_t>{0, 2, 3}));
    EXPECT_TRUE(aquariums::ActiveSlots({}, 9, 9).empty());
}

// A store of a creature and an item, for the tidying.
class TidyStockingTest : public testing::Test {
protected:
    // Purchase dates run fish in June, pump in July, coral in September. The sorting test expects
    // the reverse, so the order cannot come from the identities.
    void SetUp() override {
        fish->nID = 1001;
        fish->CreateTime = TicksFromDate(2025, 6, 1);
        coral->nID = 1002;
        coral->CreateTime = TicksFromDate(2025, 9, 1);
        pump->nID = 1001;  // the same identity as the fish: another kind
        pump->CreateTime = TicksFromDate(2025, 7, 1);
        data.CreatureList = {coral, fish};
        data.EquipMentList = {pump};
    }
    // In these tests kind 1 is a creature and kind 0 a piece of equipment; a placement is matched
    // by kind and identity together.
    static Data_Aquarium_Node Node(std::int64_t id, std::int64_t itemId, int kind) {
        return Data_Aquarium_Node(id, itemId, kind, 0, 0);
    }
    std::shared_ptr<Data_Creature> fish = std::make_shared<Data_Creature>();
    std::shared_ptr<Data_Creature> coral = std::make_shared<Data_Creature>();
    std::shared_ptr<Data_Equipment> pump = std::make_shared<Data_Equipment>();
    LocalData data;
    Data_Aquarium tank;
};

TEST_F(TidyStockingTest, ATidyStockingOnlyTakesPurchaseTimesAndSorts) {
    tank.NodeList = {Node(1001, 0, 1), Node(1001, 5, 0), Node(1002, 0, 1)};
    // Returns false although the ItemIDs and the order change. The tests below get true when a
    // placement is dropped or takes its identity from its ItemID.
    EXPECT_FALSE(aquariums::TidyStocking(tank, data));
    ASSERT_EQ(tank.NodeList.size(), 3u);
    // Latest purchase first: the coral, the pump, the fish.
    EXPECT_EQ(tank.NodeList[0].nID, 1002);
    EXPECT_EQ(tank.NodeList[0].ItemID, coral->CreateTime);
    EXPECT_EQ(tank.NodeList[1].nType, 0);
    EXPECT_EQ(tank.NodeList[1].ItemID, pump->CreateTime);
    EXPECT_EQ(tank.NodeList[2].ItemID, fish->CreateTime);
    // Creatures first, then equipment, for the rows.
    const auto shown = aquariums::ShownPlacements(tank);
    // NodeList holds coral, pump, fish by date; the shown list regroups it to coral, fish, pump,
    // keeping the date order within each kind.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].nID, 1002);
    EXPECT_EQ(shown[1].nID, 1001);
    EXPECT_EQ(shown[1].nType, 1);
    EXPECT_EQ(shown[2].nType, 0);
}

TEST_F(TidyStockingTest, PlacementsOfItemsThatAreGoneDropOut) {
    // 4242 and 5151 match nothing in the store. The last node has the fish's number but kind 0, so
    // it is kept on account of the pump.
    tank.NodeList = {Node(1002, 0, 1), Node(4242, 0, 1), Node(5151, 0, 0), Node(1001, 0, 0)};
    EXPECT_TRUE(aquariums::TidyStocking(tank, data));
    ASSERT_EQ(tank.NodeList.size(), 2u);
    EXPECT_EQ(tank.NodeList[0].nID, 1002);
    EXPECT_EQ(tank.NodeList[1].nID, 1001);
    EXPECT_EQ(tank.NodeList[1].nType, 0);
}

TEST_F(TidyStockingTest, AnOldPlacementTakesItsIdentityFromItsItemId) {
    // An older save wrote no nID; its ItemID holds the creature's identity.
    tank.NodeList = {Node(0, 1001, 1)};
    EXPECT_TRUE(aquariums::TidyStocking(tank, data));
    ASSERT_EQ(tank.NodeList.size(), 1u);
    EXPECT_EQ(tank.NodeList[0].nID, 1001);
    // The 1001 that stood in ItemID must be taken over as nID before the purchase time overwrites
    // it.
    EXPECT_EQ(tank.NodeList[0].ItemID, fish->CreateTime);
}

TEST_F(TidyStockingTest, RepeatsGoAndOtherKindsStay) {
    // The third repeat is separated from the first two by another node, so comparing neighbours
    // alone would not be enough to find it.
    tank.NodeList = {Node(1001, 0, 1), Node(1001, 0, 1), Node(77, 3, 2), Node(1001, 0, 1)};
    aquariums::TidyStocking(tank, data);
    ASSERT_EQ(tank.NodeList.size(), 2u);
    EXPECT_EQ(tank.NodeList[0].nID, 1001);
    EXPECT_EQ(tank.NodeList[1].nType, 2);  // kept as it was, ItemID 3 untouched
    EXPECT_EQ(tank.NodeList[1].ItemID, 3);
    // A kind the overview does not list gets no row.
    EXPECT_EQ(aquariums::ShownPlacements(tank).size(), 1u);
}

}  // namespace
