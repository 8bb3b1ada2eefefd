// Exhaustive check of the stored form's floats: every finite 32-bit float is written as the
// stored form writes it, read back as the reader reads it (simdjson's double, narrowed), and
// compared bit for bit; and the text must be std::to_chars's shortest form (plus ".0" after a
// whole number) unless the float is one that this reading needs written longer. Prints each
// float that fails and the counts; exits 1 when any does. Takes a few minutes on all cores: run it
// by hand after changing the float writer.
#include <simdjson.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "records/json_number.h"

int main() {
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::uint64_t> failures{0};
    std::atomic<std::uint64_t> longer{0};  // written longer than to_chars's shortest form
    std::mutex printing;
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            simdjson::dom::parser parser;
            char text[64 + simdjson::SIMDJSON_PADDING];
            for (std::uint64_t u = t; u < (1ull << 32); u += threads) {
                const auto bits = static_cast<std::uint32_t>(u);
                float f;
                std::memcpy(&f, &bits, sizeof f);
                if (!std::isfinite(f)) continue;
                const std::size_t len = static_cast<std::size_t>(AppendFloat(text, f) - text);
                char shortest[64];
                char* end = std::to_chars(shortest, shortest + 40, f).ptr;
                if (std::find_if(shortest, end, [](char c) { return c == '.' || c == 'e'; }) ==
                    end) {
                    *end++ = '.';
                    *end++ = '0';
                }
                if (std::string_view(shortest, static_cast<std::size_t>(end - shortest)) !=
                    std::string_view(text, len)) {
                    ++longer;
                    std::lock_guard lock(printing);
                    std::printf("%08x %.*s instead of %.*s\n", bits, static_cast<int>(len), text,
                                static_cast<int>(end - shortest), shortest);
                }
                double d = 0;
                if (parser.parse(text, len, false).get(d) != simdjson::SUCCESS || [&] {
                        const float back = static_cast<float>(d);
                        return std::memcmp(&back, &f, sizeof f) != 0;
                    }()) {
                    ++failures;
                    std::lock_guard lock(printing);
                    std::printf("%08x %.*s\n", bits, static_cast<int>(len), text);
                }
            }
        });
    }
    for (auto& thread : pool) thread.join();
    std::printf("floats that do not read back: %llu\n",
                static_cast<unsigned long long>(failures.load()));
    std::printf("floats not written in to_chars's shortest form: %llu (2 expected)\n",
                static_cast<unsigned long long>(longer.load()));
    return failures || longer != 2 ? 1 : 0;
}
