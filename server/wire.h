#pragma once
// The wire forms of the account requests: the JSON object of a request (the decoded
// query of a GET, the body of the POST) and the reply record {"code":..,"data":..}.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reef::server {

// The string members of a JSON object; nullopt when the text is not one JSON object
// or a member named in `wanted` is missing or is not a string.
std::optional<std::map<std::string, std::string>> ReadStringFields(
    std::string_view json, const std::vector<std::string>& wanted);

// {"code":"...","data":"..."} with both values escaped by the JSON string rules.
std::string ReplyRecord(std::string_view code, std::string_view data);

// The query of a raw request target ("/path?query"), percent-decoded without turning
// "+" into a blank; empty when there is none.
std::string DecodedQuery(const std::string& target);

// Percent-encodes every byte but the unreserved ones (letters, digits, "-._~"), the
// form in which clients put a request's JSON text after "?".
std::string QueryEncode(std::string_view text);

// The value of `name` in a raw "a=1&b=2" query, percent-decoded; nullopt when absent.
std::optional<std::string> QueryValue(const std::string& target, std::string_view name);

}  // namespace reef::server
