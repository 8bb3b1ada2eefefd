#include "screens/pickers/date_time_steps.h"

#include "platform/clock.h"

namespace pickers {
namespace {

// Days from 0001-01-01 to year/month/day in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int year, int month, int day) {
    std::int64_t y = year - 1;
    std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
    return days + day - 1;
}

int Wrap(int value, int low, int high) {
    if (value > high) return low;
    if (value < low) return high;
    return value;
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 31;
    if (month == 2 && IsLeapYear(year)) return 29;
    return kDays[month - 1];
}

DateTimeFields ApplyStep(DateTimeFields f, Step step) {
    int hourTens = f.nHour / 10;
    int hourOnes = f.nHour % 10;
    int minuteTens = f.nMinute / 10;
    int minuteOnes = f.nMinute % 10;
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
            f.nDay = Wrap(f.nDay + 1, 1, DaysInMonth(f.nYear, f.nMonth));
            break;
        case Step::DayDown:
            f.nDay = Wrap(f.nDay - 1, 1, DaysInMonth(f.nYear, f.nMonth));
            break;
        case Step::Hour1Up:
            f.nHour = hourFrom(f.nHour >= 20 ? 0 : hourTens + 1, hourOnes);
            break;
        case Step::Hour1Down:
            f.nHour = hourFrom(f.nHour < 10 ? 2 : hourTens - 1, hourOnes);
            break;
        case Step::Hour2Up:
            f.nHour = hourTens * 10 + Wrap(hourOnes + 1, 0, hourTens == 2 ? 3 : 9);
            break;
        case Step::Hour2Down:
            f.nHour = hourTens * 10 + Wrap(hourOnes - 1, 0, hourTens == 2 ? 3 : 9);
            break;
        case Step::Minute1Up:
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

bool IsValid(const DateTimeFields& f) {
    return f.nYear >= 1 && f.nYear <= 9999 && f.nMonth >= 1 && f.nMonth <= 12 && f.nDay >= 1 &&
           f.nDay <= DaysInMonth(f.nYear, f.nMonth) && f.nHour >= 0 && f.nHour <= 23 &&
           f.nMinute >= 0 && f.nMinute <= 59;
}

DateTimeFields FieldsFromTicks(std::int64_t ticks) {
    if (ticks < 0) ticks = 0;
    constexpr std::int64_t kTicksPerMinute = 60 * platform::kTicksPerSecond;
    std::int64_t days = ticks / platform::kTicksPerDay;
    std::int64_t minutes = (ticks % platform::kTicksPerDay) / kTicksPerMinute;
    DateTimeFields f;
    f.nHour = static_cast<int>(minutes / 60);
    f.nMinute = static_cast<int>(minutes % 60);
    // Whole 400-year cycles first, then walk years and months within the cycle.
    constexpr std::int64_t kDaysPer400Years = 146097;
    int year = 1 + static_cast<int>(days / kDaysPer400Years) * 400;
    days %= kDaysPer400Years;
    while (days >= (IsLeapYear(year) ? 366 : 365)) {
        days -= IsLeapYear(year) ? 366 : 365;
        ++year;
    }
    int month = 1;
    while (days >= DaysInMonth(year, month)) {
        days -= DaysInMonth(year, month);
        ++month;
    }
    f.nYear = year;
    f.nMonth = month;
    f.nDay = static_cast<int>(days) + 1;
    return f;
}

std::int64_t TicksFromFields(const DateTimeFields& f) {
    constexpr std::int64_t kTicksPerMinute = 60 * platform::kTicksPerSecond;
    return DaysFromCivil(f.nYear, f.nMonth, f.nDay) * platform::kTicksPerDay +
           (static_cast<std::int64_t>(f.nHour) * 60 + f.nMinute) * kTicksPerMinute;
}

}  // namespace pickers
