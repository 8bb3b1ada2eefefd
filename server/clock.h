#pragma once
// The server's clock, in milliseconds since 1970-01-01 UTC. Code lifetimes and login
// limits read it, so tests can move time without waiting.
#include <atomic>
#include <cstdint>

namespace reef::server {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t NowMs() const = 0;
};

class SystemClock final : public Clock {
public:
    std::int64_t NowMs() const override;
};

// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t startMs) : now_(startMs) {}
    std::int64_t NowMs() const override { return now_.load(); }
    void Advance(std::int64_t ms) { now_ += ms; }

private:
    std::atomic<std::int64_t> now_;
};

}  // namespace reef::server
