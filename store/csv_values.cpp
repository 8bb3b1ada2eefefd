/*
 * Turns dates, decimals and flags into cell text, and reads dates and decimals back. The readers
 * trim blanks first and return nothing for text they cannot take whole, never a partial value.
 * ReadDateCell moves one index through the text by way of Digits and Skip, which advance it only
 * over what they accept.
 */
#include "store/csv_values.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "core/decimal_text.h"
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
    // Digits beyond maxDigits stay in the text for the caller's next check to refuse. The limit,
    // at most 4 here, also keeps value far from overflow.
    const std::size_t start = at;
    int value = 0;
    while (at < text.size() && at - start < maxDigits &&
           std::isdigit(static_cast<unsigned char>(text[at])))
        value = value * 10 + (text[at++] - '0');
    if (at == start) return std::nullopt;
    return value;
}

// On a mismatch the index stays put, so a caller can try one character and then another.
bool Skip(std::string_view text, std::size_t& at, char c) {
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

}  // namespace

std::string DateCell(std::int64_t ticks) {
    // The log's form, "2026-01-31 14:05:09", without its seconds.
    return FormatLogTime(ticks).substr(0, 16);
}

std::optional<std::int64_t> ReadDateCell(std::string_view text) {
    text = Trimmed(text);
    std::size_t at = 0;
    CalendarTime t;
    const auto year = Digits(text, at, 4);
    if (!year || at != 4) return std::nullopt;
    // Text that ends after the year passes as if '-' followed; the index then stands past the end
    // and Digits finds no month.
    const char dateSep = at < text.size() ? text[at] : '-';
    if (dateSep != '-' && dateSep != '/') return std::nullopt;
    ++at;
    const auto month = Digits(text, at, 2);
    // The second separator must equal the first: 2026/1/5 reads, 2026-01/05 does not.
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
        // Minutes need both digits, so "14:5" is refused rather than taken as 14:05.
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
    // Digits limits only how many digits there are, so a month such as 13 gets as far as this
    // check.
    if (!IsValidCalendarTime(t)) return std::nullopt;
    return TicksFromCalendar(t);
}

std::string DecimalCell(float value) {
    if (!std::isfinite(value)) return "0";
    // The longest fixed forms of a float, 39 digits before the point or about 50 characters for
    // the tiniest values, fit in the buffer.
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
            // With both marks present one would be a thousands mark, so "1.234,5" is refused while
            // "7,5" becomes "7.5".
            if (number.find('.') != std::string::npos) return std::nullopt;
            number[comma] = '.';
        }
    }
    return core::ReadDecimalText(number);
}

std::string_view FlagCell(bool on) { return on ? "1" : "0"; }

}  // namespace csv
