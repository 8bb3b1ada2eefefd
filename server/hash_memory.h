#pragma once
// Working memory for password hashes. At most `slots` hashes run at once, each on a
// region of its own; regions are reused while hashes are under way, so that a busy
// server does not map, fault in and unmap 19 MiB per hash, and are given back to the
// system as soon as none is.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace reef::server {

class HashMemory {
public:
    struct Region {
        std::uint8_t* data = nullptr;
        std::size_t size = 0;
    };

    explicit HashMemory(unsigned slots);
    ~HashMemory();
    HashMemory(const HashMemory&) = delete;
    HashMemory& operator=(const HashMemory&) = delete;

    // A region of at least `bytes`, once a slot is free; empty when out of memory.
    Region Acquire(std::size_t bytes);
    void Release(Region region);
    // Regions held for reuse (for tests and benchmarks).
    std::size_t Kept();

private:
    static Region Map(std::size_t bytes);
    static void Unmap(Region region);

    std::mutex mutex_;
    std::condition_variable freed_;
    unsigned slots_;
    unsigned busy_ = 0;
    std::vector<Region> idle_;
};

}  // namespace reef::server
