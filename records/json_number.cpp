#include "records/json_number.h"

#include <algorithm>
#include <array>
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

// The two digits of every number below 100.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int n = 0; n < 100; ++n) {
        pairs[2 * n] = static_cast<char>('0' + n / 10);
        pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
    }
    return pairs;
}();

constexpr double kPow10[] = {1, 10, 100, 1000};
constexpr std::uint64_t kIntPow10[] = {1, 10, 100, 1000};

// True when the decimal d / 10^k reads back as v (parsed as a double, then narrowed).
bool ReadsBackAs(double d, int k, float v) { return static_cast<float>(d / kPow10[k]) == v; }

// The common case, values typed with a few decimals (7.8, 0.02, 1450.25): v in fixed notation
// with at most three decimals (".0" after a whole number), when that is exactly the text that
// to_chars would write, found without its general search. Null when another text may be the one;
// the caller then asks to_chars. The shortest digits with k decimals are the nearest to v when
// those read back as v; when only the other neighbour does (the rounding range of a power of two is
// lopsided), or both are as near, the general search decides. With decimals, fixed notation is
// never longer than scientific in this range; a whole number from 100000 on may be written shorter
// as 1e+05, so to_chars decides.
char* AppendShortFixed(char* out, float v) {
    const float a = std::fabs(v);
    if (!(a < 16777216.0f) || (a < 0.001f && a != 0.0f)) return nullptr;
    for (int k = 0; k <= 3; ++k) {
        const double scaled = static_cast<double>(a) * kPow10[k];  // exact
        const double nearest = static_cast<double>(static_cast<std::int64_t>(scaled + 0.5));
        // A decimal that reads back as v lies within a float step of it (2^-23 of its size):
        // when neither neighbour of v * 10^k is that close, no division need ask.
        const double off = std::fabs(nearest - scaled), close = scaled * 0x1p-22 + 0x1p-40;
        if (off > close && 1.0 - off > close) continue;
        // Halfway between two decimals that may both read back: to_chars's tie rule decides.
        if (off == 0.5) return nullptr;
        if (!ReadsBackAs(nearest, k, a)) {
            const double other = nearest <= scaled ? nearest + 1 : nearest - 1;
            if (ReadsBackAs(other, k, a)) return nullptr;
            continue;
        }
        auto d = static_cast<std::uint64_t>(nearest);
        if (k == 0 && d >= 100000) return nullptr;
        // The digits of d, two at a time from the end; then the decimal point k from the end,
        // with "0." and zeros before digits that are all decimals.
        char digits[24];
        char* const last = digits + sizeof digits;
        char* first = last;
        for (; d >= 100; d /= 100) {
            first -= 2;
            std::memcpy(first, &kDigitPairs[2 * (d % 100)], 2);
        }
        if (d >= 10) {
            first -= 2;
            std::memcpy(first, &kDigitPairs[2 * d], 2);
        } else {
            *--first = static_cast<char>('0' + d);
        }
        const auto count = static_cast<int>(last - first);
        if (std::signbit(v)) *out++ = '-';
        if (count > k) {
            std::memcpy(out, first, static_cast<std::size_t>(count - k));
            out += count - k;
        } else {
            *out++ = '0';
        }
        *out++ = '.';
        if (k == 0) {
            *out++ = '0';  // a whole number is written with ".0"
            return out;
        }
        for (int zeros = k - count; zeros > 0; --zeros) *out++ = '0';
        const int decimals = count < k ? count : k;
        std::memcpy(out, last - decimals, static_cast<std::size_t>(decimals));
        return out + decimals;
    }
    return nullptr;
}

// Exactly eight digits of n (below 10^8), leading zeros included, in 32-bit steps.
void WriteEightDigits(char* out, std::uint32_t n) {
    const std::uint32_t high = n / 10000, low = n % 10000;
    std::memcpy(out, &kDigitPairs[2 * (high / 100)], 2);
    std::memcpy(out + 2, &kDigitPairs[2 * (high % 100)], 2);
    std::memcpy(out + 4, &kDigitPairs[2 * (low / 100)], 2);
    std::memcpy(out + 6, &kDigitPairs[2 * (low % 100)], 2);
}

}  // namespace

// Identities and tick stamps have eighteen digits: they are written eight digits at a time
// rather than two, after at most two 64-bit divisions.
char* AppendInteger(char* out, std::int64_t v) {
    std::uint64_t u = static_cast<std::uint64_t>(v);
    if (v < 0) {
        *out++ = '-';
        u = 0 - u;
    }
    constexpr std::uint64_t k8 = 100'000'000;
    if (u < k8) return std::to_chars(out, out + 8, static_cast<std::uint32_t>(u)).ptr;
    if (u < k8 * k8) {
        out = std::to_chars(out, out + 8, static_cast<std::uint32_t>(u / k8)).ptr;
        WriteEightDigits(out, static_cast<std::uint32_t>(u % k8));
        return out + 8;
    }
    const std::uint64_t rest = u % (k8 * k8);
    out = std::to_chars(out, out + 4, static_cast<std::uint32_t>(u / (k8 * k8))).ptr;
    WriteEightDigits(out, static_cast<std::uint32_t>(rest / k8));
    WriteEightDigits(out + 8, static_cast<std::uint32_t>(rest % k8));
    return out + 16;
}

char* AppendFloat(char* out, float v) {
    // JSON has no infinities or NaN; a text that no reader accepts would lose the whole save
    // record, so they are written as the nearest finite value (NaN as 0).
    if (std::isnan(v)) v = 0.0f;
    if (std::isinf(v)) v = std::copysign(std::numeric_limits<float>::max(), v);
    if (!DoubleRounded(v)) {
        if (char* end = AppendShortFixed(out, v)) return end;
    }
    char* end = DoubleRounded(v) ? std::to_chars(out, out + 40, double{v}).ptr
                                 : std::to_chars(out, out + 40, v).ptr;
    if (std::find_if(out, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
        *end++ = '.';
        *end++ = '0';
    }
    return end;
}
