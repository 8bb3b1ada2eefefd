#include "records/json_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

// Readers parse a number as a double and narrow it to float. For these floats alone that
// double rounding ends on a neighbouring float when the float's shortest text is read; an
// exhaustive check of every finite float (bench/save_record_float_check) finds them. They are
// written in the shortest form of the double of equal value, which narrows exactly.
constexpr std::uint32_t kDoubleRounded[] = {0x15ae43fdu, 0x95ae43fdu};  // ±7.038531e-26

bool DoubleRounded(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return std::find(std::begin(kDoubleRounded), std::end(kDoubleRounded), bits) !=
           std::end(kDoubleRounded);
}

}  // namespace

char* AppendFloat(char* out, float v) {
    // JSON has no infinities or NaN; a text that no reader accepts would lose the whole save
    // record, so they are written as the nearest finite value (NaN as 0).
    if (std::isnan(v)) v = 0.0f;
    if (std::isinf(v)) v = std::copysign(std::numeric_limits<float>::max(), v);
    char* end = DoubleRounded(v) ? std::to_chars(out, out + 40, double{v}).ptr
                                 : std::to_chars(out, out + 40, v).ptr;
    if (std::find_if(out, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
        *end++ = '.';
        *end++ = '0';
    }
    return end;
}
