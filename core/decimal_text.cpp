#include "core/decimal_text.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace core {

std::optional<float> ReadDecimalText(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (*begin == '+') ++begin;  // from_chars takes "-" but not "+"
    if (begin == end || *begin == '+' || (*begin == '-' && begin != text.data()))
        return std::nullopt;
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

}  // namespace core
