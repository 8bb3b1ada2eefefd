#include "core/json_escape.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace core {
namespace {

static_assert(std::endian::native == std::endian::little, "the lowest bit is the first byte");

// One bit set (the high bit of the byte) for each of the eight bytes that is below 0x20, a
// quote or a backslash. Only the lowest bit set is exact: a borrow can flag a byte above one
// that needs escaping, never below.
std::uint64_t EscapeMask(std::uint64_t w) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
    const auto zeroByte = [&](std::uint64_t x) { return (x - ones) & ~x & highs; };
    const std::uint64_t below = (w - ones * 0x20) & ~w & highs;
    return below | zeroByte(w ^ (ones * '"')) | zeroByte(w ^ (ones * '\\'));
}

// For each byte that needs escaping, the character after the backslash ('u' for \u00XX).
constexpr auto kEscapes = [] {
    std::array<char, 256> escapes{};
    for (int c = 0; c < 0x20; ++c) escapes[c] = 'u';
    escapes['"'] = '"';
    escapes['\\'] = '\\';
    escapes['\n'] = 'n';
    escapes['\r'] = 'r';
    escapes['\t'] = 't';
    escapes['\b'] = 'b';
    escapes['\f'] = 'f';
    return escapes;
}();

char* EscapeByte(char* p, unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    p[0] = '\\';
    p[1] = kEscapes[c];
    if (p[1] != 'u') return p + 2;
    p[2] = '0';
    p[3] = '0';
    p[4] = kHex[c >> 4];
    p[5] = kHex[c & 15];
    return p + 6;
}

}  // namespace

// Eight bytes at a time: each word is stored whole, and the cursor moves up to the first byte
// that needs escaping, if any; the bytes stored past that are overwritten by what follows. The
// last bytes that fill no word (all of a short text) go one at a time.
char* WriteJsonEscaped(char* p, std::string_view s) {
    const char* in = s.data();
    const char* const inEnd = in + s.size();
    while (inEnd - in >= 8) {
        std::uint64_t w;
        std::memcpy(&w, in, 8);
        std::memcpy(p, &w, 8);
        const std::uint64_t mask = EscapeMask(w);
        if (mask == 0) {
            p += 8;
            in += 8;
            continue;
        }
        const auto first = static_cast<std::size_t>(std::countr_zero(mask) / 8);
        p = EscapeByte(p + first, static_cast<unsigned char>(in[first]));
        in += first + 1;
    }
    for (; in < inEnd; ++in) {
        const auto c = static_cast<unsigned char>(*in);
        if (kEscapes[c] != 0)
            p = EscapeByte(p, c);
        else
            *p++ = static_cast<char>(c);
    }
    return p;
}

void AppendJsonEscaped(std::string& out, std::string_view s) {
    // In pieces, so that a long text never asks for six times its size at once.
    constexpr std::size_t kPiece = 4096;
    out.reserve(out.size() + s.size() + s.size() / 16 + 16);
    for (std::size_t at = 0; at < s.size(); at += kPiece) {
        const std::string_view piece = s.substr(at, kPiece);
        const std::size_t start = out.size();
        out.resize(start + JsonEscapedBound(piece.size()));
        char* const begin = out.data();
        out.resize(static_cast<std::size_t>(WriteJsonEscaped(begin + start, piece) - begin));
    }
}

std::string JsonEscaped(std::string_view s) {
    std::string out;
    AppendJsonEscaped(out, s);
    return out;
}

}  // namespace core
