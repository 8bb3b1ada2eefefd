// When reminders are due and when they notify: the due list and its order, snoozes and the
// one-a-day rule, and the marks' stored text.
#include "reminders/due_rules.h"

#include <gtest/gtest.h>

#include "core/tick.h"

namespace {

using reminders::DueItem;
using reminders::Kind;
using reminders::Marks;

// Checks which consumables and tanks are due and which of those notify, with dates set relative to
// one fixed moment, kNow, so no result depends on the real clock. The helpers build items dated a
// chosen number of ticks before it, and DueItems turns them into a list whose keys, such as
// consumable:1, join kind and id. The same keys index the two Marks maps, snoozes and past
// notifications, which ToNotify reads and DropOld prunes.
const std::int64_t kNow = TicksFromDate(2026, 5, 20, 18, 0);
constexpr std::int64_t kDay = kTicksPerDay;

std::shared_ptr<Data_Consumables> Consumable(std::int64_t id, const char* name,
                                             std::int64_t startBeforeNow, int interval) {
    auto c = std::make_shared<Data_Consumables>();
    c->nID = id;
    c->strName = name;
    // A negative startBeforeNow gives a start after kNow, which the dated ahead case uses.
    c->CreateTime = kNow - startBeforeNow;
    c->nWakeDay = interval;
    return c;
}

// A tank whose log holds entries dated these ticks before now, each with interval.
std::shared_ptr<Data_Aquarium> Tank(std::int64_t id, const char* name,
                                    std::vector<std::int64_t> entriesBeforeNow, int interval) {
    auto tank = std::make_shared<Data_Aquarium>();
    tank->nID = id;
    tank->strName = name;
    for (std::int64_t before : entriesBeforeNow) {
        auto entry = std::make_shared<Data_Aquarium_Maintenance>();
        entry->CreateTime = kNow - before;
        entry->nWakeDay = interval;
        tank->MaintenancesList.push_back(entry);
    }
    return tank;
}

struct ConsumableCase {
    const char* what;
    std::int64_t startBeforeNow;
    int interval;
    int overdue;  // -1: not due
};

// GoogleTest finds this overload by argument lookup and prints the case's name in failures instead
// of its raw bytes.
void PrintTo(const ConsumableCase& c, std::ostream* os) { *os << c.what; }

class ConsumableDue : public testing::TestWithParam<ConsumableCase> {};

TEST_P(ConsumableDue, DueFromTheDayItsDaysLeftReachZero) {
    const ConsumableCase& c = GetParam();
    LocalData data;
    data.ConsumablesList.push_back(Consumable(1, "Salt", c.startBeforeNow, c.interval));
    const auto due = reminders::DueItems(data, kNow);
    if (c.overdue < 0) {
        EXPECT_TRUE(due.empty());
        return;
    }
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].overdueDays, c.overdue);
    EXPECT_EQ(due[0].Key(), "consumable:1");
}

// Whole 24-hour days count, not calendar dates: a start 7 days and kDay - 1 ticks ago lies 8 dates
// back, yet it counts as 7 days, so 7 - 7 = 0 overdue. Ten days into an interval of 7 gives 3.
INSTANTIATE_TEST_SUITE_P(Cases, ConsumableDue,
                         testing::Values(ConsumableCase{"started today", 0, 7, -1},
                                         ConsumableCase{"one day left", 6 * kDay + kDay / 2, 7, -1},
                                         ConsumableCase{"due today, to the tick", 7 * kDay, 7, 0},
                                         ConsumableCase{"due today, late in the day",
                                                        7 * kDay + kDay - 1, 7, 0},
                                         ConsumableCase{"ten days into seven", 10 * kDay, 7, 3},
                                         ConsumableCase{"a 0-day interval is due at once", 0, 0, 0},
                                         ConsumableCase{"dated ahead", -3 * kDay, 7, -1},
                                         ConsumableCase{"months overdue", 266 * kDay, 7, 259}));

TEST(DueItems, ATankCountsFromItsNewestEntryAndNeedsOne) {
    LocalData data;
    // Newest goes by date and not by place in the log: Fresh has it last, Ahead has it first.
    // Taking the wrong end would pick the 30-day entry, 30 - 7 = 23 days overdue, and list the
    // tank.
    data.AquariumList = {
        Tank(10, "Empty log", {}, 7),
        // The old entry alone would be overdue; the newer one is not.
        Tank(11, "Fresh", {30 * kDay, 2 * kDay}, 7),
        Tank(12, "Ahead", {-kDay, 30 * kDay}, 7),
        Tank(13, "Due", {8 * kDay}, 7),
    };
    const auto due = reminders::DueItems(data, kNow);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].kind, Kind::Maintenance);
    EXPECT_EQ(due[0].name, "Due");
    EXPECT_EQ(due[0].overdueDays, 1);
    EXPECT_EQ(due[0].Key(), "maintenance:13");
}

TEST(DueItems, MostOverdueFirstThenByName) {
    LocalData data;
    // Salt is 20 - 7 = 13 days over and comes first. Carbon and both items named Alk tie at 1, so
    // the name decides, and between the two Alks the consumable precedes the tank.
    data.ConsumablesList = {Consumable(1, "Carbon", 8 * kDay, 7), Consumable(2, "Fresh", 0, 7),
                            Consumable(3, "Salt", 20 * kDay, 7), Consumable(4, "Alk", 8 * kDay, 7)};
    data.AquariumList = {Tank(5, "Reef", {7 * kDay}, 7), Tank(6, "Alk", {8 * kDay}, 7)};
    std::vector<std::pair<std::string, int>> order;
    for (const DueItem& item : reminders::DueItems(data, kNow))
        order.emplace_back(item.Key(), item.overdueDays);
    const std::vector<std::pair<std::string, int>> expected = {{"consumable:3", 13},
                                                               {"consumable:4", 1},
                                                               {"maintenance:6", 1},
                                                               {"consumable:1", 1},
                                                               {"maintenance:5", 0}};
    EXPECT_EQ(order, expected);
}

struct NotifyCase {
    const char* what;
    Marks snoozes;
    Marks notified;
    bool notifies;
};

void PrintTo(const NotifyCase& c, std::ostream* os) { *os << c.what; }

class Notify : public testing::TestWithParam<NotifyCase> {};

TEST_P(Notify, OnceADayAndNotWhileSnoozed) {
    const NotifyCase& c = GetParam();
    const std::vector<DueItem> due = {{Kind::Consumable, 1, "Salt", 3}};
    EXPECT_EQ(reminders::ToNotify(due, c.snoozes, c.notified, kNow).size(), c.notifies ? 1u : 0u);
}

// The start of kNow's own day, 18 hours earlier. The daily rule goes by calendar day: a mark one
// tick before this is yesterday's and lets the item notify again, though less than 24 hours have
// passed.
const std::int64_t kMidnight = TicksFromDate(2026, 5, 20);
INSTANTIATE_TEST_SUITE_P(
    Cases, Notify,
    testing::Values(
        NotifyCase{"never notified", {}, {}, true},
        NotifyCase{"notified this morning", {}, {{"consumable:1", kMidnight + 1}}, false},
        NotifyCase{"notified just before midnight", {}, {{"consumable:1", kMidnight - 1}}, true},
        NotifyCase{"another item notified", {}, {{"consumable:2", kNow}}, true},
        NotifyCase{"snoozed until tomorrow", {{"consumable:1", kNow + kDay}}, {}, false},
        NotifyCase{"snooze ended", {{"consumable:1", kNow}}, {}, true},
        NotifyCase{
            "the tank of the same number snoozed", {{"maintenance:1", kNow + kDay}}, {}, true}));

TEST(Marks, StoredTextReadsBackAndSkipsWhatDoesNotRead) {
    const Marks marks = {{"consumable:1", 638'000'000'000'000'000}, {"maintenance:-5", -7}};
    EXPECT_EQ(reminders::ParseMarks(reminders::FormatMarks(marks)), marks);
    // A line is a key, a space and a whole number. A word in place of the number, an empty key,
    // trailing characters as in 12x and a blank line are skipped without stopping later lines, and
    // the last line needs no newline.
    const Marks read = reminders::ParseMarks(
        "consumable:1 12\nno number\n 5\nmaintenance:2 12x\nconsumable:3 -4\n\nconsumable:9 99");
    EXPECT_EQ(read, (Marks{{"consumable:1", 12}, {"consumable:3", -4}, {"consumable:9", 99}}));
}

TEST(Marks, OldMarksAreDropped) {
    // A snooze is kept only while its end lies after now, so one ending exactly at kNow goes.
    Marks snoozes = {{"a", kNow + 1}, {"b", kNow}, {"c", kNow - kDay}};
    // Midnight itself still counts as today and is kept; the tick before it is dropped, and so is
    // a mark dated a day ahead.
    Marks notified = {{"a", kMidnight}, {"b", kMidnight - 1}, {"c", kNow + kDay}};
    reminders::DropOld(snoozes, notified, kNow);
    EXPECT_EQ(snoozes, (Marks{{"a", kNow + 1}}));
    EXPECT_EQ(notified, (Marks{{"a", kMidnight}}));
}

}  // namespace
