#include "core/decimal_text.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace core {

namespace {

// Where the number of text starts once a leading "+" is passed over (from_chars takes "-" but
// not "+"), or null when text is empty or has a second sign.
const char* NumberStart(std::string_view text) {
    if (text.empty()) return nullptr;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (*begin == '+') ++begin;
    if (begin == end || *begin == '+' || (*begin == '-' && begin != text.data())) return nullptr;
    return begin;
}

}  // namespace

std::optional<float> ReadDecimalText(std::string_view text) {
    const char* begin = NumberStart(text);
    if (!begin) return std::nullopt;
    const char* end = text.data() + text.size();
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

std::optional<int> ReadWholeText(std::string_view text) {
    const char* begin = NumberStart(text);
    if (!begin) return std::nullopt;
    const char* end = text.data() + text.size();
    int value = 0;
    auto [at, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || at != end) return std::nullopt;
    return value;
}

}  // namespace core
