// How far a consumable is into its interval: days used, days left and the bar's value.
#include "screens/dashboard/consumable_days.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/tick.h"

namespace {

struct DaysCase {
    const char* what;
    std::int64_t startBeforeNow;  // ticks
    int interval;
    int used;
    int left;
    double bar;  // NaN: no number (the fill shows it empty)
};

void PrintTo(const DaysCase& c, std::ostream* os) { *os << c.what; }

class ConsumableDays : public testing::TestWithParam<DaysCase> {};

TEST_P(ConsumableDays, UsedLeftAndBar) {
    const DaysCase& c = GetParam();
    const std::int64_t now = TicksFromDate(2026, 5, 20, 18, 0);
    Data_Consumables record;
    record.CreateTime = now - c.startBeforeNow;
    record.nWakeDay = c.interval;
    EXPECT_EQ(consumables::DaysUsed(record, now), c.used);
    EXPECT_EQ(consumables::DaysLeft(record, now), c.left);
    const double bar = consumables::BarValue(record, now);
    if (std::isnan(c.bar)) {
        EXPECT_TRUE(std::isnan(bar)) << bar;
    } else {
        EXPECT_DOUBLE_EQ(bar, c.bar);
    }
}

constexpr std::int64_t kDay = kTicksPerDay;
const double kNaN = std::nan("");
const double kInf = std::numeric_limits<double>::infinity();

const DaysCase kCases[] = {
    {"12 days of 30", 12 * kDay, 30, 12, 18, 0.6},
    {"40 days of 30 is overdue", 40 * kDay, 30, 40, -10, -10.0 / 30},
    {"started today", kTicksPerHour, 7, 0, 7, 1.0},
    {"a day less a minute counts as none", kDay - kTicksPerMinute, 7, 0, 7, 1.0},
    {"10 days of 7", 10 * kDay, 7, 10, -3, -3.0 / 7},
    {"a start in the future", -3 * kDay, 7, -3, 10, 10.0 / 7},
    {"0-day interval on its start day", 0, 0, 0, 0, kNaN},
    {"0-day interval a day later", kDay, 0, 1, -1, -kInf},
    // A negative interval is overdue from its start: its bar is empty, not full.
    {"-3-day interval 10 days on", 10 * kDay, -3, 10, -13, -13.0 / 3},
    {"-3-day interval on its start day", 0, -3, 0, -3, -1.0},
};

INSTANTIATE_TEST_SUITE_P(Consumables, ConsumableDays, testing::ValuesIn(kCases));

}  // namespace
