#include "store/password_text.h"

#include <cstddef>

namespace {

constexpr std::string_view kKey = "strPassword";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the JSON string whose opening quotation mark is at `at` as far as it can still spell
// the key; returns the position of its closing quotation mark when it spells the key exactly,
// else npos.
std::size_t KeyEnd(std::string_view text, std::size_t at) {
    std::size_t i = at + 1;
    std::size_t matched = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '"') return matched == kKey.size() ? i : std::string_view::npos;
        if (c == '\\') {
            if (i + 1 >= text.size()) return std::string_view::npos;
            const char e = text[i + 1];
            if (e == 'u') {
                if (i + 6 > text.size()) return std::string_view::npos;
                int code = 0;
                for (std::size_t k = i + 2; k < i + 6; ++k) {
                    const int d = HexDigit(text[k]);
                    if (d < 0) return std::string_view::npos;
                    code = code * 16 + d;
                }
                if (code >= 0x80) return std::string_view::npos;  // no letter of the key
                c = static_cast<char>(code);
                i += 6;
            } else {
                c = e == '/' ? '/' : e == '"' ? '"' : e == '\\' ? '\\' : '\0';
                i += 2;
            }
        } else {
            ++i;
        }
        if (matched == kKey.size() || kKey[matched] != c) return std::string_view::npos;
        ++matched;
    }
    return std::string_view::npos;
}

// The end of the value that starts at `at`: after the closing quotation mark of a text (the
// text's end when it has none), or at the first blank, comma or bracket after a bare token.
std::size_t ValueEnd(std::string_view text, std::size_t at) {
    std::size_t i = at;
    if (text[i] == '"') {
        for (++i; i < text.size() && text[i] != '"'; i += text[i] == '\\' ? 2 : 1) {
        }
        return i < text.size() ? i + 1 : text.size();
    }
    while (i < text.size() && !IsBlank(text[i]) && text[i] != ',' && text[i] != '}' &&
           text[i] != ']')
        ++i;
    return i;
}

}  // namespace

std::string WithoutPasswordValues(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;  // text before this is in out
    // Every quotation mark may open the key: a text that is cut or broken need not have its
    // quotation marks paired as a parser would pair them.
    for (std::size_t at = text.find('"'); at != std::string_view::npos;
         at = text.find('"', at + 1)) {
        const std::size_t keyEnd = KeyEnd(text, at);
        if (keyEnd == std::string_view::npos) continue;
        std::size_t v = keyEnd + 1;
        while (v < text.size() && IsBlank(text[v])) ++v;
        if (v >= text.size() || text[v] != ':') continue;
        ++v;
        while (v < text.size() && IsBlank(text[v])) ++v;
        if (v >= text.size() || text[v] == '{' || text[v] == '[') continue;
        const std::size_t end = ValueEnd(text, v);
        out.append(text.substr(copied, v - copied)).append("\"\"");
        copied = end;
        at = end - 1;
    }
    out.append(text.substr(copied));
    return out;
}
