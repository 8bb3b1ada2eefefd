#include "store/csv_values.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/tick.h"

namespace csv {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Reads 1 to maxDigits digits at text[at], moving at past them.
std::optional<int> Digits(std::string_view text, std::size_t& at, std::size_t maxDigits) {
    const std::size_t start = at;
    int value = 0;
    while (at < text.size() && at - start < maxDigits &&
           std::isdigit(static_cast<unsigned char>(text[at])))
        value = value * 10 + (text[at++] - '0');
    if (at == start) return std::nullopt;
    return value;
}

bool Skip(std::string_view text, std::size_t& at, char c) {
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

}  // namespace

std::string DateCell(std::int64_t ticks) {
    const CalendarTime t = CalendarFromTicks(ticks);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute);
    return buffer;
}

std::optional<std::int64_t> ReadDateCell(std::string_view text) {
    text = Trimmed(text);
    std::size_t at = 0;
    CalendarTime t;
    const auto year = Digits(text, at, 4);
    if (!year || at != 4) return std::nullopt;
    const char dateSep = at < text.size() ? text[at] : '-';
    if (dateSep != '-' && dateSep != '/') return std::nullopt;
    ++at;
    const auto month = Digits(text, at, 2);
    if (!month || !Skip(text, at, dateSep)) return std::nullopt;
    const auto day = Digits(text, at, 2);
    if (!day) return std::nullopt;
    t.year = *year;
    t.month = *month;
    t.day = *day;
    if (at < text.size()) {
        if (!Skip(text, at, ' ') && !Skip(text, at, 'T')) return std::nullopt;
        while (Skip(text, at, ' ')) {
        }
        const auto hour = Digits(text, at, 2);
        if (!hour || !Skip(text, at, ':')) return std::nullopt;
        const std::size_t minuteAt = at;
        const auto minute = Digits(text, at, 2);
        if (!minute || at - minuteAt != 2) return std::nullopt;
        t.hour = *hour;
        t.minute = *minute;
        if (Skip(text, at, ':')) {
            const std::size_t secondAt = at;
            const auto second = Digits(text, at, 2);
            if (!second || at - secondAt != 2) return std::nullopt;
            t.second = *second;
        }
        if (at != text.size()) return std::nullopt;
    }
    if (!IsValidCalendarTime(t)) return std::nullopt;
    return TicksFromCalendar(t);
}

std::string DecimalCell(float value) {
    if (!std::isfinite(value)) return "0";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

std::optional<float> ReadDecimalCell(std::string_view text, bool decimalComma) {
    std::string number(Trimmed(text));
    if (decimalComma) {
        const auto comma = number.find(',');
        if (comma != std::string::npos) {
            if (number.find('.') != std::string::npos) return std::nullopt;
            number[comma] = '.';
        }
    }
    if (number.empty()) return std::nullopt;
    const char* begin = number.data();
    const char* end = begin + number.size();
    if (*begin == '+') ++begin;  // from_chars takes "-" but not "+"
    if (begin == end || *begin == '+' || (*begin == '-' && begin != number.data()))
        return std::nullopt;
    // Only digits, a point, signs and an exponent: no "inf", "nan" or hexadecimal forms.
    for (const char* p = begin; p != end; ++p) {
        if (!(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == '-' || *p == '+' ||
              *p == 'e' || *p == 'E'))
            return std::nullopt;
    }
    float value = 0;
    auto [at, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    if (ec != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string_view FlagCell(bool on) { return on ? "1" : "0"; }

}  // namespace csv
