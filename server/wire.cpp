#include "server/wire.h"

#include <httplib.h>
#include <simdjson.h>

#include "core/json_escape.h"

namespace reef::server {

std::optional<std::map<std::string, std::string>> ReadStringFields(
    std::string_view json, const std::vector<std::string>& wanted) {
    thread_local simdjson::dom::parser parser;
    simdjson::dom::element doc;
    if (parser.parse(json.data(), json.size(), true).get(doc) != simdjson::SUCCESS)
        return std::nullopt;
    simdjson::dom::object obj;
    if (doc.get_object().get(obj) != simdjson::SUCCESS) return std::nullopt;
    std::map<std::string, std::string> out;
    for (const auto& name : wanted) {
        std::string_view value;
        if (obj.at_key(name).get_string().get(value) != simdjson::SUCCESS) return std::nullopt;
        out.emplace(name, std::string(value));
    }
    return out;
}

std::string ReplyRecord(std::string_view code, std::string_view data) {
    std::string out;
    out.reserve(code.size() + data.size() + 24);
    out += "{\"code\":\"";
    core::AppendJsonEscaped(out, code);
    out += "\",\"data\":\"";
    core::AppendJsonEscaped(out, data);
    out += "\"}";
    return out;
}

std::string DecodedQuery(const std::string& target) {
    auto q = target.find('?');
    if (q == std::string::npos) return {};
    return httplib::detail::decode_url(target.substr(q + 1), false);
}

std::string QueryEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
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

std::optional<std::string> QueryValue(const std::string& target, std::string_view name) {
    auto q = target.find('?');
    if (q == std::string::npos) return std::nullopt;
    std::string_view rest = std::string_view(target).substr(q + 1);
    while (!rest.empty()) {
        auto amp = rest.find('&');
        std::string_view pair = rest.substr(0, amp);
        auto eq = pair.find('=');
        if (pair.substr(0, eq) == name) {
            std::string raw = eq == std::string_view::npos ? "" : std::string(pair.substr(eq + 1));
            return httplib::detail::decode_url(raw, false);
        }
        if (amp == std::string_view::npos) break;
        rest.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

}  // namespace reef::server
