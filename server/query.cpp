// The query forms: decoding a request target's query, and encoding a JSON text into one.
#include <string>
#include <string_view>

#include "server/wire.h"

namespace reef::server {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%XX" becomes its byte; "+" stays a plus; a "%" without two hex digits stays as it is.
std::string PercentDecode(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Both digits must lie inside the text, so "%4" at the end is copied as it stands.
        if (raw[i] == '%' && i + 2 < raw.size()) {
            const int hi = HexValue(raw[i + 1]);
            const int lo = HexValue(raw[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                // Skips the two digits; the loop's own step passes the "%". Decoded bytes are not
                // examined again, so "%2541" gives "%41", not "A".
                i += 2;
                continue;
            }
        }
        out += raw[i];
    }
    return out;
}

}  // namespace

std::string DecodedQuery(const std::string& target) {
    auto q = target.find('?');
    if (q == std::string::npos) return {};
    return PercentDecode(std::string_view(target).substr(q + 1));
}

std::string QueryEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // Unsigned, so that a byte of 0x80 or more gives an index from 0 to 15 below: 0xC3 becomes
    // "%C3".
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Splits at "&" and "=" before decoding, so "a=x%26y" yields "x&y" for a. The first match wins,
// and names are compared without decoding.
std::optional<std::string> QueryValue(const std::string& target, std::string_view name) {
    auto q = target.find('?');
    if (q == std::string::npos) return std::nullopt;
    std::string_view rest = std::string_view(target).substr(q + 1);
    while (!rest.empty()) {
        auto amp = rest.find('&');
        std::string_view pair = rest.substr(0, amp);
        auto eq = pair.find('=');
        // Without "=", eq is npos and the whole pair is the name: "?a" gives an empty value for a,
        // whereas an absent name gives nullopt.
        if (pair.substr(0, eq) == name) {
            std::string raw = eq == std::string_view::npos ? "" : std::string(pair.substr(eq + 1));
            return PercentDecode(raw);
        }
        if (amp == std::string_view::npos) break;
        rest.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

}  // namespace reef::server
