/*
 * Counts the hashes under way against the slots and keeps their released mappings for reuse until
 * the last one ends. The system calls that map and unmap run outside the mutex, so they do not
 * hold up other threads.
 */
#include "server/hash_memory.h"

#include <sys/mman.h>

#include <algorithm>

namespace reef::server {

HashMemory::HashMemory(unsigned slots) : slots_(std::max(1u, slots)) {}

HashMemory::~HashMemory() {
    for (Region r : idle_) Unmap(r);
}

HashMemory::Region HashMemory::Map(std::size_t bytes) {
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return {};
    return Region{static_cast<std::uint8_t*>(p), bytes};
}

void HashMemory::Unmap(Region region) {
    if (region.data) ::munmap(region.data, region.size);
}

HashMemory::Region HashMemory::Acquire(std::size_t bytes) {
    Region found;
    {
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [&] { return busy_ < slots_; });
        ++busy_;
        auto fits = std::find_if(idle_.begin(), idle_.end(),
                                 [&](const Region& r) { return r.size >= bytes; });
        if (fits != idle_.end()) {
            found = *fits;
            idle_.erase(fits);
            return found;
        }
    }
    found = Map(bytes);
    // A failed mapping gives its slot back here, so the caller must not pass the empty region to
    // Release, which would lower busy_ twice.
    if (!found.data) {
        std::lock_guard lock(mutex_);
        --busy_;
        freed_.notify_one();
    }
    return found;
}

void HashMemory::Release(Region region) {
    std::vector<Region> giveBack;
    {
        std::lock_guard lock(mutex_);
        --busy_;
        idle_.push_back(region);
        // With two hashes under way, the first release leaves its region idle; the second brings
        // busy_ to 0 and takes both out for unmapping.
        if (busy_ == 0) giveBack.swap(idle_);
    }
    freed_.notify_one();
    for (Region r : giveBack) Unmap(r);
}

std::size_t HashMemory::Kept() {
    std::lock_guard lock(mutex_);
    return idle_.size();
}

}  // namespace reef::server
