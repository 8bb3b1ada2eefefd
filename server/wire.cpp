#include "server/wire.h"

#include <simdjson.h>

#include "core/json_escape.h"

namespace reef::server {

std::optional<std::map<std::string, std::string>> ReadStringFields(
    std::string_view json, const std::vector<std::string>& wanted) {
    // A large document (a backup) gets a parser of its own, freed on return, so that no
    // thread keeps the capacity of the largest upload it ever read.
    constexpr std::size_t kKeptCapacity = 256 * 1024;
    thread_local simdjson::dom::parser kept;
    std::optional<simdjson::dom::parser> own;
    simdjson::dom::parser& parser = json.size() > kKeptCapacity ? own.emplace() : kept;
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

}  // namespace reef::server
