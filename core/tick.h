#pragma once
// Tick stamps: signed 64-bit counts of 100 ns since 0001-01-01 00:00:00 of the proleptic
// Gregorian calendar, in local wall-clock time. Conversion to and from calendar dates, the day
// count and the display form of a date all live here so that there is one of each.
#include <cstdint>
#include <string>

#include "core/clock.h"

using core::kTicksPerDay;
using core::kTicksPerSecond;
inline constexpr std::int64_t kTicksPerMinute = 600'000'000;
inline constexpr std::int64_t kTicksPerHour = 36'000'000'000;

struct CalendarTime {
    int year = 1;  // 1..9999 for every stamp of that range
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t subTicks = 0;  // 0..9'999'999, the part below a whole second

    bool operator==(const CalendarTime&) const = default;
};

// Now: the device's local date and time as a tick stamp.
std::int64_t TickNow();

// While one is alive on a thread, TickNow() reads the clock once and then answers that time
// plus one tick for each further reading. Reading a save record constructs tens of thousands
// of records, each reading the clock; this keeps those readings cheap, ordered and distinct.
class ClockReadingBatch {
public:
    ClockReadingBatch();
    ~ClockReadingBatch();
    ClockReadingBatch(const ClockReadingBatch&) = delete;
    ClockReadingBatch& operator=(const ClockReadingBatch&) = delete;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// True when the fields name a real date and time of the years 1..9999.
bool IsValidCalendarTime(const CalendarTime& t);

// The stamp of a calendar date and time. Fields out of range (day 31 of April, hour 25) are not
// normalised; check with IsValidCalendarTime when the input is not known to be valid.
std::int64_t TicksFromCalendar(const CalendarTime& t);
std::int64_t TicksFromDate(int year, int month, int day, int hour = 0, int minute = 0,
                           int second = 0);
// The calendar date and time of a stamp (for any stamp; years outside 1..9999 come out as the
// proleptic calendar continues).
CalendarTime CalendarFromTicks(std::int64_t ticks);

// Whole days from earlier to later (later minus earlier), truncated toward zero.
int DayCount(std::int64_t later, std::int64_t earlier);

// The display form of a date, "yyyy/M/d/ HH:mm": 2026/1/31/ 14:05.
std::string FormatDisplayDate(std::int64_t ticks);
// "yyyy-MM-dd HH:mm:ss", for log lines.
std::string FormatLogTime(std::int64_t ticks);
