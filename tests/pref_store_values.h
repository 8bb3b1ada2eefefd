#pragma once
// The values that the crash test writes: each one names its generation and key and is long
// enough that a write takes a while, so that a kill lands inside one.
#include <string>

namespace prefvalues {

inline constexpr int kKeys = 8;
inline constexpr size_t kValueBytes = 256 * 1024;

inline std::string KeyName(int key) { return "key" + std::to_string(key); }

inline std::string Value(long generation, int key) {
    std::string value = "gen=" + std::to_string(generation) + ";key=" + std::to_string(key) + ";";
    value.reserve(kValueBytes);
    while (value.size() < kValueBytes - 4) {
        value.push_back(static_cast<char>('a' + (value.size() * 7 + generation + key) % 26));
    }
    return value + ";end";
}

// The generation a value claims to be, 0 for none.
inline long GenerationOf(const std::string& value) {
    if (value.rfind("gen=", 0) != 0) return 0;
    return std::strtol(value.c_str() + 4, nullptr, 10);
}

}  // namespace prefvalues
