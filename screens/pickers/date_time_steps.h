#pragma once
// The date-time picker's five numbers and the rules by which its arrow buttons step them.
// Plain C++: the rules are tested as a table without a window.
#include <cstdint>

namespace pickers {

struct DateTimeFields {
    int nYear = 0;
    int nMonth = 0;
    int nDay = 0;
    int nHour = 0;
    int nMinute = 0;

    bool operator==(const DateTimeFields&) const = default;
};

// One value per arrow button.
enum class Step {
    YearUp,
    YearDown,
    MonthUp,
    MonthDown,
    DayUp,
    DayDown,
    Hour1Up,  // tens of the hour
    Hour1Down,
    Hour2Up,  // ones of the hour
    Hour2Down,
    Minute1Up,  // tens of the minute
    Minute1Down,
    Minute2Up,  // ones of the minute
    Minute2Down,
};

// The fields after one press. Year and month steps leave the day alone, even when the new
// month lacks it; Set refuses such a date.
DateTimeFields ApplyStep(DateTimeFields fields, Step step);

// True when the fields name a real minute of the calendar (year 1..9999).
bool IsValid(const DateTimeFields& fields);

// Conversions to and from local tick stamps; seconds and fractions are dropped going in and
// are 0 coming out.
DateTimeFields FieldsFromTicks(std::int64_t ticks);
std::int64_t TicksFromFields(const DateTimeFields& fields);  // fields must be valid

}  // namespace pickers
