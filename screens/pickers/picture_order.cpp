/*
 * Sorts picture names by the integer each one spells, parsing both names anew at every comparison.
 */
#include "screens/pickers/picture_order.h"

#include <algorithm>
#include <charconv>

namespace pickers {

long long PictureNumber(const std::string& name) {
    long long value = 0;
    const char* begin = name.data();
    const char* end = begin + name.size();
    auto [at, ec] = std::from_chars(begin, end, value);
    // Leftover characters and overflow also give 0: "12a" stops at 'a', short of end.
    if (ec != std::errc() || at != end || begin == end) return 0;
    return value;
}

std::vector<std::string> InPictureOrder(std::vector<std::string> names) {
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return PictureNumber(a) < PictureNumber(b);
    });
    return names;
}

}  // namespace pickers
