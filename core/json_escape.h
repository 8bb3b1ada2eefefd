#pragma once
// The JSON string escaper that the stored form, the account requests and the server's replies
// share: quotation mark and backslash escaped, the control characters as \b \f \n \r \t or
// \u00XX (lower-case hex), every other byte (UTF-8 included) as it is. The quotation marks
// around the string are the caller's.
#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// The most bytes that escaping n bytes can need (every byte as \u00XX), with room for the word
// that the escaper stores past its end.
constexpr std::size_t JsonEscapedBound(std::size_t n) { return n * 6 + 8; }

// Writes the escaped form of s at out, which has room for JsonEscapedBound(s.size()) bytes, and
// returns the end of what was written.
char* WriteJsonEscaped(char* out, std::string_view s);

void AppendJsonEscaped(std::string& out, std::string_view s);
std::string JsonEscaped(std::string_view s);

}  // namespace core
