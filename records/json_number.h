#pragma once
// The written form of a 32-bit float in the stored JSON: the shortest text that reads back to
// the same float, with ".0" after whole numbers.
#include <cstdint>

// Writes at most 40 characters at out; returns the end of what was written.
char* AppendFloat(char* out, float v);
