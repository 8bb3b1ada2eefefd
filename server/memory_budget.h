#pragma once
// The bytes that request bodies and large answers may hold in memory at once, server-wide. A
// body takes its share before its first byte is read and an answer that may be large before
// it is made; past the budget the request is refused with 503 rather than the process growing
// until the system kills it.
#include <atomic>
#include <cstddef>
#include <utility>

namespace reef::server {

class MemoryBudget {
public:
    explicit MemoryBudget(std::size_t bytes) : free_(bytes) {}
    // Takes bytes when that many are free.
    bool TryTake(std::size_t bytes) {
        std::size_t free = free_.load();
        while (free >= bytes)
            if (free_.compare_exchange_weak(free, free - bytes)) return true;
        return false;
    }
    void Give(std::size_t bytes) { free_ += bytes; }
    std::size_t Free() const { return free_.load(); }

private:
    std::atomic<std::size_t> free_;
};

// A share of the budget held while it lives.
class MemoryShare {
public:
    MemoryShare() = default;
    MemoryShare(MemoryShare&& other) noexcept
        : budget_(std::exchange(other.budget_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}
    MemoryShare& operator=(MemoryShare&& other) noexcept {
        Reset();
        budget_ = std::exchange(other.budget_, nullptr);
        bytes_ = std::exchange(other.bytes_, 0);
        return *this;
    }
    ~MemoryShare() { Reset(); }

    // Takes bytes from budget in place of what this share held; false, holding nothing, when
    // they are not free.
    bool Take(MemoryBudget& budget, std::size_t bytes) {
        Reset();
        if (!budget.TryTake(bytes)) return false;
        budget_ = &budget;
        bytes_ = bytes;
        return true;
    }
    // Gives back what is held beyond bytes.
    void ShrinkTo(std::size_t bytes) {
        if (!budget_ || bytes >= bytes_) return;
        budget_->Give(bytes_ - bytes);
        bytes_ = bytes;
    }
    void Reset() {
        if (budget_) budget_->Give(bytes_);
        budget_ = nullptr;
        bytes_ = 0;
    }

private:
    MemoryBudget* budget_ = nullptr;
    std::size_t bytes_ = 0;
};

}  // namespace reef::server
