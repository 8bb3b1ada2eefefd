/*
 * Decides whether a client's version text meets a minimum. Both texts are split at the dots into
 * numbers, padded with zeros to one length and compared from the left, so 1.10 passes a minimum of
 * 1.9.
 */
#include "server/version_gate.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

namespace reef::server {
namespace {

std::optional<std::vector<std::uint64_t>> Parts(std::string_view text) {
    std::vector<std::uint64_t> parts;
    while (true) {
        auto dot = text.find('.');
        std::string_view part = text.substr(0, dot);
        std::uint64_t value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // A part must be digits to its end: "1.", "1..2" and "1.2b" fail, as does a number too
        // large for 64 bits.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size())
            return std::nullopt;
        parts.push_back(value);
        if (dot == std::string_view::npos) return parts;
        text.remove_prefix(dot + 1);
    }
}

}  // namespace

bool VersionAccepted(std::string_view client, std::string_view minimum) {
    if (minimum.empty()) return true;
    auto have = Parts(client);
    auto need = Parts(minimum);
    if (!have || !need) return false;
    std::size_t n = std::max(have->size(), need->size());
    have->resize(n, 0);
    need->resize(n, 0);
    return *have >= *need;
}

}  // namespace reef::server
