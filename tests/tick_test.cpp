/*
 * Checks the conversions between a 64-bit tick count and calendar fields, along with the day
 * counts and text forms built on them. Fixed stamps anchor both directions, then a walk through
 * the whole calendar compares them with an independent running count. All cases but the last work
 * on explicit values; that one swaps the process's clock and has to put it back.
 */
#include "core/tick.h"

#include <gtest/gtest.h>

TEST(Tick, KnownStamps) {
    struct Case {
        CalendarTime t;
        std::int64_t ticks;
    };
    // Tick 0 is the first midnight of year 1, and the last row is the final tick of year 9999: its
    // 9'999'999 is one short of a full second.
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0, 0}, 0},
        {{1, 1, 2, 0, 0, 0, 0}, kTicksPerDay},
        {{1970, 1, 1, 0, 0, 0, 0}, core::kUnixEpochTicks},
        {{2000, 2, 29, 0, 0, 0, 0}, 630'873'792'000'000'000},
        {{2026, 1, 31, 14, 5, 0, 0}, 639'054'651'000'000'000},
        {{9999, 12, 31, 23, 59, 59, 9'999'999}, 3'155'378'975'999'999'999},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TicksFromCalendar(c.t), c.ticks) << c.t.year << "-" << c.t.month;
        EXPECT_EQ(CalendarFromTicks(c.ticks), c.t) << c.ticks;
    }
}

TEST(Tick, EveryDayOfYearsOneToNineThousandNineHundredNinetyNineRoundTrips) {
    std::int64_t expected = 0;
    for (int y = 1; y <= 9999; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= DaysInMonth(y, m); ++d) {
                const std::int64_t noon = expected + 12 * kTicksPerHour + 34 * kTicksPerMinute;
                // ASSERT stops at the first wrong day; since expected is a running sum, one slip
                // could otherwise fail every later day.
                ASSERT_EQ(TicksFromDate(y, m, d, 12, 34), noon) << y << "-" << m << "-" << d;
                const CalendarTime back = CalendarFromTicks(noon);
                ASSERT_EQ(back, (CalendarTime{y, m, d, 12, 34, 0, 0}));
                expected += kTicksPerDay;
            }
}

TEST(Tick, LeapYearsAndValidity) {
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_EQ(DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_TRUE(IsValidCalendarTime({9999, 12, 31, 23, 59, 59, 0}));
    EXPECT_FALSE(IsValidCalendarTime({2023, 2, 29, 0, 0, 0, 0}));
    EXPECT_FALSE(IsValidCalendarTime({0, 1, 1, 0, 0, 0, 0}));
    EXPECT_FALSE(IsValidCalendarTime({10000, 1, 1, 0, 0, 0, 0}));
    EXPECT_FALSE(IsValidCalendarTime({2024, 4, 31, 0, 0, 0, 0}));
    EXPECT_FALSE(IsValidCalendarTime({2024, 4, 1, 24, 0, 0, 0}));
}

TEST(Tick, DayCountTruncatesTowardZero) {
    const std::int64_t t = TicksFromDate(2026, 3, 1);
    struct Case {
        std::int64_t later, earlier;
        int days;
    };
    // Flooring would give -1 and -2 for the two backward rows. The last difference is 2^64 - 1,
    // too big for int64, hence __int128; divided into days it fits an int.
    const Case cases[] = {
        {t, t, 0},
        {t + kTicksPerDay - 1, t, 0},
        {t + kTicksPerDay, t, 1},
        {t + 10 * kTicksPerDay + 5, t, 10},
        {t, t + kTicksPerDay - 1, 0},  // less than a day backwards
        {t, t + kTicksPerDay + 1, -1},
        {TicksFromDate(2024, 3, 1), TicksFromDate(2024, 2, 1), 29},
        // Extreme stored stamps neither overflow nor crash.
        {INT64_MAX, INT64_MIN,
         static_cast<int>((static_cast<__int128>(INT64_MAX) - INT64_MIN) / kTicksPerDay)},
    };
    for (const auto& c : cases) EXPECT_EQ(DayCount(c.later, c.earlier), c.days);
}

TEST(Tick, DisplayAndLogForms) {
    EXPECT_EQ(FormatDisplayDate(TicksFromDate(2026, 1, 31, 14, 5)), "2026/1/31/ 14:05");
    EXPECT_EQ(FormatDisplayDate(TicksFromDate(5, 12, 3, 7, 9)), "0005/12/3/ 07:09");
    EXPECT_EQ(FormatLogTime(TicksFromDate(2026, 1, 31, 4, 5, 6)), "2026-01-31 04:05:06");
}

TEST(Tick, NowReadsTheInstalledClock) {
    core::SetClock(std::make_shared<core::FixedClock>(12345, 0));
    // EXPECT lets the test go on after a mismatch, so the fixed clock is still removed below.
    EXPECT_EQ(TickNow(), 12345);
    core::SetClock(nullptr);
}
