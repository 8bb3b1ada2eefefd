#pragma once
// The cells of the CSV tables: dates, decimals and whole numbers, the same in every language.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace csv {

// "2026-01-31 14:05", local wall-clock time to the minute.
std::string DateCell(std::int64_t ticks);
// A date cell read back: "2026-01-31 14:05", with seconds ("14:05:09"), or a day alone (at
// midnight); '/' may stand for '-' and month, day and hour may have one digit. Nothing when it
// is not a real date and time.
std::optional<std::int64_t> ReadDateCell(std::string_view text);

// A 32-bit reading in the shortest decimal form that reads back to the same value, with a point
// and without an exponent: 7.5, 0.01, 420.
std::string DecimalCell(float value);
// A decimal cell read back: digits, an optional sign, one point (or, with decimalComma, one
// comma in its place) and an exponent; blanks around it allowed. Nothing when it is not a finite
// number.
std::optional<float> ReadDecimalCell(std::string_view text, bool decimalComma);

// "1" or "0".
std::string_view FlagCell(bool on);

}  // namespace csv
