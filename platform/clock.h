#pragma once
// The clock: local wall-clock time and UTC as tick stamps (100 ns since 0001-01-01 00:00).
// Plain C++ so that records/ and store/ can read it.
#include <cstdint>
#include <memory>

namespace platform {

using Ticks = std::int64_t;
inline constexpr Ticks kTicksPerSecond = 10'000'000;
inline constexpr Ticks kTicksPerDay = 864'000'000'000;
// Ticks from 0001-01-01 to 1970-01-01.
inline constexpr Ticks kUnixEpochTicks = 621'355'968'000'000'000;

class Clock {
public:
    virtual ~Clock() = default;
    virtual Ticks LocalNow() const = 0;
    virtual Ticks UtcNow() const = 0;
};

// A clock that stands still until told otherwise (tests and the script driver).
class FixedClock final : public Clock {
public:
    FixedClock(Ticks local, Ticks utc) : local_(local), utc_(utc) {}
    Ticks LocalNow() const override { return local_; }
    Ticks UtcNow() const override { return utc_; }
    // Sets local time; UTC keeps its offset to local time.
    void SetLocal(Ticks local) {
        utc_ += local - local_;
        local_ = local;
    }
    void Advance(Ticks by) {
        local_ += by;
        utc_ += by;
    }

private:
    Ticks local_;
    Ticks utc_;
};

// The process's clock: the system clock unless a test or the driver installed another.
const Clock& CurrentClock();
void SetClock(std::shared_ptr<Clock> clock);  // nullptr restores the system clock
std::shared_ptr<Clock> SystemClock();

}  // namespace platform
