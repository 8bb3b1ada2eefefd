#pragma once
// The written forms of numbers in the stored JSON: a 32-bit float as the shortest text that
// reads back to the same float, with ".0" after whole numbers; an integer in decimal, as
// std::to_chars writes it.
#include <cstdint>

// Writes at most 40 characters at out; returns the end of what was written.
char* AppendFloat(char* out, float v);
// Writes at most 20 characters at out; returns the end of what was written.
char* AppendInteger(char* out, std::int64_t v);
