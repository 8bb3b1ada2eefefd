#pragma once
// Password values in a stored text that could not be read as a record, and so cannot be
// cleaned through it.
#include <string>
#include <string_view>

// The text with the value of every key that reads as "strPassword" blanked to "", whatever
// blanks surround the colon or escapes spell the key's letters; a value that is not a text
// becomes "" too, and a text cut off inside the value ends there. Anything that only looks
// like the key (a text "strPassword" that no colon follows) is left as it is.
std::string WithoutPasswordValues(std::string_view text);
