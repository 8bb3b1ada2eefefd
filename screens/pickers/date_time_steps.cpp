/*
 * Steps a date and time one field or digit at a time and converts the fields to and from ticks.
 * ApplyStep works on its own copy and returns it; a step changes one field and wraps within it,
 * without carrying into the next. A year or month step leaves the day alone, so 31 January can
 * become 31 February, and IsValid is there to test the result.
 */
#include "screens/pickers/date_time_steps.h"

#include "core/tick.h"

namespace pickers {
namespace {

// Made for steps of one: a value past either end lands on the opposite end, whatever the
// overshoot. In 1..12, 13 gives 1 and 0 gives 12.
int Wrap(int value, int low, int high) {
    if (value > high) return low;
    if (value < low) return high;
    return value;
}

// The month's length for stepping the day; a picker never opened (month 0) steps as in a
// 31-day month rather than dividing by nothing.
int StepMonthLength(int year, int month) {
    const int days = DaysInMonth(year, month);
    return days > 0 ? days : 31;
}

CalendarTime ToCalendar(const DateTimeFields& f) {
    CalendarTime t;
    t.year = f.nYear;
    t.month = f.nMonth;
    t.day = f.nDay;
    t.hour = f.nHour;
    t.minute = f.nMinute;
    return t;
}

}  // namespace

DateTimeFields ApplyStep(DateTimeFields f, Step step) {
    const int hourTens = f.nHour / 10;
    const int hourOnes = f.nHour % 10;
    const int minuteTens = f.nMinute / 10;
    const int minuteOnes = f.nMinute % 10;
    // A tens digit of 2 allows the ones digit 0..3 only.
    auto hourFrom = [](int tens, int ones) {
        return tens * 10 + (tens == 2 && ones > 3 ? 3 : ones);
    };
    switch (step) {
        case Step::YearUp:
            f.nYear = Wrap(f.nYear + 1, 1, 9999);
            break;
        case Step::YearDown:
            f.nYear = Wrap(f.nYear - 1, 1, 9999);
            break;
        case Step::MonthUp:
            f.nMonth = Wrap(f.nMonth + 1, 1, 12);
            break;
        case Step::MonthDown:
            f.nMonth = Wrap(f.nMonth - 1, 1, 12);
            break;
        case Step::DayUp:
            // The month's length is the upper end: in a 30-day month, 30 steps up to 1 and 1 steps
            // down to 30.
            f.nDay = Wrap(f.nDay + 1, 1, StepMonthLength(f.nYear, f.nMonth));
            break;
        case Step::DayDown:
            f.nDay = Wrap(f.nDay - 1, 1, StepMonthLength(f.nYear, f.nMonth));
            break;
        case Step::Hour1Up:
            // 19 becomes 23, as the ones digit is cut to 3 under a tens digit of 2; another step
            // gives 03, so the 9 is not restored.
            f.nHour = hourFrom(f.nHour >= 20 ? 0 : hourTens + 1, hourOnes);
            break;
        case Step::Hour1Down:
            f.nHour = hourFrom(f.nHour < 10 ? 2 : hourTens - 1, hourOnes);
            break;
        case Step::Hour2Up:
            // The ones digit turns within its tens: 23 goes to 20, and 19 to 10.
            f.nHour = hourTens * 10 + Wrap(hourOnes + 1, 0, hourTens == 2 ? 3 : 9);
            break;
        case Step::Hour2Down:
            f.nHour = hourTens * 10 + Wrap(hourOnes - 1, 0, hourTens == 2 ? 3 : 9);
            break;
        case Step::Minute1Up:
            // 57 goes to 07: the ones digit stays and the hour is not touched.
            f.nMinute = f.nMinute >= 50 ? minuteOnes : f.nMinute + 10;
            break;
        case Step::Minute1Down:
            f.nMinute = f.nMinute < 10 ? 50 + minuteOnes : f.nMinute - 10;
            break;
        case Step::Minute2Up:
            f.nMinute = minuteTens * 10 + Wrap(minuteOnes + 1, 0, 9);
            break;
        case Step::Minute2Down:
            f.nMinute = minuteTens * 10 + Wrap(minuteOnes - 1, 0, 9);
            break;
    }
    return f;
}

bool IsValid(const DateTimeFields& f) { return IsValidCalendarTime(ToCalendar(f)); }

DateTimeFields FieldsFromTicks(std::int64_t ticks) {
    // The fields end at the minute, so anything finer in ticks does not survive the way back
    // through TicksFromFields.
    const CalendarTime t = CalendarFromTicks(ticks);
    return {t.year, t.month, t.day, t.hour, t.minute};
}

std::int64_t TicksFromFields(const DateTimeFields& f) { return TicksFromCalendar(ToCalendar(f)); }

}  // namespace pickers
