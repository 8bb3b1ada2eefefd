#pragma once
// The backup blob's encoding: Base64 with the standard alphabet and its trailing '=' fill, no line
// breaks.
#include <optional>
#include <string>
#include <string_view>

std::string Base64Encode(std::string_view bytes);
// The bytes, or nothing when the text is not Base64 (a character outside the alphabet, a
// length that is not a multiple of four, fill that is not at the end). ASCII blanks and line
// breaks between characters are skipped.
std::optional<std::string> Base64Decode(std::string_view text);
