/*
 * Converts between tick stamps and calendar fields, and hands out the current local time as a
 * stamp. Both directions go through a whole-day number counted from 0001-01-01, plus the remainder
 * within the day; the formatters start from CalendarFromTicks. TickNow shares thread-local state
 * with ClockReadingBatch, whose lifetime decides whether a reading comes from the clock or from a
 * running counter.
 */
#include "core/tick.h"

#include <cstdio>

namespace {

// Days from 0001-01-01 to the given date (proleptic Gregorian), after H. Hinnant's
// days_from_civil, shifted to our epoch.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so the leap day falls last and shifts no other day: February 2024
    // counts as part of 2023.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day within the March-based year: 1 March gives 0, and 1 January gives (153 * 10 + 2) / 5 =
    // 306.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 days from 0000-03-01 to 1970-01-01; 719162 from 0001-01-01 to 1970-01-01.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468 - 719162;
    // Rounds down for negative days, which keeps doe within 0..146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The last correction matters on day 146096, the era's final one: 146096 - 100 + 4 - 1 =
    // 145999, which gives year 399 instead of 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    // Division truncates toward zero, so tick -1 would land on day 0 with a negative rest;
    // stepping down gives day -1.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

namespace {

struct Batch {
    int depth = 0;
    bool started = false;
    std::int64_t next = 0;
};
thread_local Batch batch;

}  // namespace

std::int64_t TickNow() {
    if (batch.depth == 0) return core::CurrentClock().LocalNow();
    // The counter starts at the first reading, not when the batch is made; a batch without
    // readings never touches the clock.
    if (!batch.started) {
        batch.started = true;
        batch.next = core::CurrentClock().LocalNow();
    }
    return batch.next++;
}

ClockReadingBatch::ClockReadingBatch() { ++batch.depth; }

ClockReadingBatch::~ClockReadingBatch() {
    // Only the outermost batch ends the run, so nested ones continue the same counter.
    if (--batch.depth == 0) batch.started = false;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidCalendarTime(const CalendarTime& t) {
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour < 24 && t.minute >= 0 &&
           t.minute < 60 && t.second >= 0 && t.second < 60 && t.subTicks >= 0 &&
           t.subTicks < kTicksPerSecond;
}

std::int64_t TicksFromCalendar(const CalendarTime& t) {
    const std::int64_t days =
        DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
    return days * kTicksPerDay + t.hour * kTicksPerHour + t.minute * kTicksPerMinute +
           t.second * kTicksPerSecond + t.subTicks;
}

std::int64_t TicksFromDate(int year, int month, int day, int hour, int minute, int second) {
    return TicksFromCalendar(CalendarTime{year, month, day, hour, minute, second, 0});
}

CalendarTime CalendarFromTicks(std::int64_t ticks) {
    const std::int64_t days = FloorDiv(ticks, kTicksPerDay);
    std::int64_t rest = ticks - days * kTicksPerDay;  // 0 .. one day
    std::int64_t y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    CalendarTime t;
    t.year = static_cast<int>(y);
    t.month = static_cast<int>(m);
    t.day = static_cast<int>(d);
    t.hour = static_cast<int>(rest / kTicksPerHour);
    rest %= kTicksPerHour;
    t.minute = static_cast<int>(rest / kTicksPerMinute);
    rest %= kTicksPerMinute;
    t.second = static_cast<int>(rest / kTicksPerSecond);
    t.subTicks = rest % kTicksPerSecond;
    return t;
}

int DayCount(std::int64_t later, std::int64_t earlier) {
    // The difference of two arbitrary stamps can exceed 64 bits.
    const __int128 diff = static_cast<__int128>(later) - static_cast<__int128>(earlier);
    // Even the widest difference, just under 2^64 ticks, is about 21 million days and fits an int.
    return static_cast<int>(diff / kTicksPerDay);
}

std::string FormatDisplayDate(std::int64_t ticks) {
    const CalendarTime t = CalendarFromTicks(ticks);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d/%d/%d/ %02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute);
    return buf;
}

std::string FormatLogTime(std::int64_t ticks) {
    const CalendarTime t = CalendarFromTicks(ticks);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return buf;
}
