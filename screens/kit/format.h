#pragma once
// What screens show, and how they read what a user types: one place for each form.
//   Days(12)          "12D"         a day count with the short unit
//   Money(60)         "$60"         a price
//   Whole(60)         "60"          a whole number (a sale price without "$", a count)
//   Measured(0.046f)  "0.046"       a measured value: at most three decimals ("0.###")
//   Limit(7.5f)       "7.50"        a limit of a parameter set: two decimals ("f2")
//   Hundredths(8.997) "9"           an amount: at most two decimals ("0.##")
//   Date(ticks)       "2026/1/31/ 14:05"
//   Day(ticks)        "2026/1/31"   a date without its time
//   DayWords(12)      "12 days"     a day count with the words of key "7" ("12 天")
//   Kept(50)          "Kept 50 days" the days kept until a sale, key "134" before them
//                                   ("持有 50 天")
// A figure inside words stands apart from them by one space in every language, as the
// English texts of the keys spell it and as the Chinese is written ("持有 50 天").
// Numbers typed by a user are read with the ASCII digits, sign and decimal point, and with
// their full-width forms ("３０", as Chinese keyboards type them); blanks around them are
// allowed. The point is always "." for reading and for writing.
#include <QString>
#include <cstdint>
#include <optional>

namespace kit {

QString Days(std::int64_t days);
QString Money(std::int64_t amount);
QString Whole(std::int64_t n);
QString Measured(float value);
QString Limit(float value);
QString Hundredths(double value);
QString Date(std::int64_t ticks);
QString Day(std::int64_t ticks);
QString DayWords(std::int64_t days);
QString Kept(std::int64_t days);
// before, the figure and after, one space between the figure and each non-empty word next to
// it unless the word brings its own.
QString Spaced(const QString& before, const QString& figure, const QString& after);

// The text with full-width digits, signs and decimal point in their ASCII forms.
QString AsciiDigits(const QString& typed);
// A 32-bit signed decimal number, or nothing when the text is not one (empty, "12ab", "5.5",
// beyond the range).
std::optional<int> ReadWhole(const QString& typed);
// A decimal number ("12.5", "-3", ".5", "1e3"), or nothing when the text is not one.
std::optional<float> ReadDecimal(const QString& typed);
// A price typed into an editor: 0 when the field is empty, else the whole number, or nothing
// when it is neither (the editor says so and keeps the form).
std::optional<int> ReadPrice(const QString& typed);

}  // namespace kit
