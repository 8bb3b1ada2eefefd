#pragma once
// A decimal number written as people write one: digits, at most a leading sign, a point and an
// exponent ("12.5", "-3", ".5", "1e3"). No blanks, "inf", "nan" or hexadecimal forms.
#include <optional>
#include <string_view>

namespace core {

// The finite 32-bit value of text, or nothing when text is not such a number.
std::optional<float> ReadDecimalText(std::string_view text);

// The int of text written as digits with at most a leading sign, or nothing.
std::optional<int> ReadWholeText(std::string_view text);

}  // namespace core
