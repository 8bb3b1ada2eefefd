/*
 * Turns bytes into Base64 text and back, three bytes to four characters. Both directions rest on
 * one alphabet: the decode table is computed from it at compile time, so the two cannot drift
 * apart. Decoding gives either the complete bytes or nothing, never a part.
 */
#include "store/backup_blob.h"

#include <array>
#include <cstdint>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps a character to its six-bit value, or to -1 outside the alphabet. Indexes go through
// unsigned char because a plain char may be negative.
constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}
constexpr auto kDecode = MakeDecodeTable();

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    // Four characters for each started group of three: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = (s[i] << 16) | (s[i + 1] << 8) | s[i + 2];
        out.push_back(kAlphabet[v >> 18]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    // The missing low bytes count as zero. The single byte "a" (0x61) becomes 0x610000, whose
    // first two sixes are 24 and 16, giving "YQ==".
    if (rest > 0) {
        std::uint32_t v = s[i] << 16;
        if (rest == 2) v |= s[i + 1] << 8;
        out.push_back(kAlphabet[v >> 18]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t quad = 0;
    int count = 0;  // characters of the current group of four
    int fill = 0;   // '=' met so far
    for (char c : text) {
        if (IsBlank(c)) continue;
        if (c == '=') {
            // Fill only in the last two places of a group.
            if (count < 2) return std::nullopt;
            ++fill;
            // Fill shifts in zeros so that the bytes end up at their usual places. The group is
            // kept in quad at count 4, because it is written only after the loop.
            quad <<= 6;
            if (++count == 4) count = 0;
            continue;
        }
        const int v = kDecode[static_cast<unsigned char>(c)];
        // A character after fill is refused, so fill can only end the text.
        if (v < 0 || fill > 0) return std::nullopt;
        quad = (quad << 6) | static_cast<std::uint32_t>(v);
        if (++count == 4) {
            out.push_back(static_cast<char>(quad >> 16));
            out.push_back(static_cast<char>((quad >> 8) & 255));
            out.push_back(static_cast<char>(quad & 255));
            quad = 0;
            count = 0;
        }
    }
    // An unfinished group is refused: "YWJ" stops at count 3. Empty or all-blank text passes and
    // yields an empty string, which is not the same as nothing.
    if (count != 0 || fill > 2) return std::nullopt;
    if (fill > 0) {
        // The group ending in fill was not written above: write its whole bytes.
        out.push_back(static_cast<char>(quad >> 16));
        if (fill == 1) out.push_back(static_cast<char>((quad >> 8) & 255));
    }
    return out;
}
