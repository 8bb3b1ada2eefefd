#pragma once
// The clock: local wall-clock time and UTC as tick stamps (100 ns since 0001-01-01 00:00). The
// app reads the process's clock; the server is handed one. Tests and the script driver install
// a fixed clock in place of the system's.
#include <atomic>
#include <cstdint>
#include <memory>

namespace core {

using Ticks = std::int64_t;
inline constexpr Ticks kTicksPerSecond = 10'000'000;
inline constexpr Ticks kTicksPerMillisecond = 10'000;
inline constexpr Ticks kTicksPerDay = 864'000'000'000;
// Ticks from 0001-01-01 to 1970-01-01.
inline constexpr Ticks kUnixEpochTicks = 621'355'968'000'000'000;

class Clock {
public:
    virtual ~Clock() = default;
    virtual Ticks LocalNow() const = 0;
    virtual Ticks UtcNow() const = 0;
};

// A clock that stands still until told otherwise. Safe to read from other threads while it is
// moved (a server's threads read the clock a test moves).
class FixedClock : public Clock {
public:
    FixedClock(Ticks local, Ticks utc) : local_(local), utc_(utc) {}
    Ticks LocalNow() const override { return local_.load(); }
    Ticks UtcNow() const override { return utc_.load(); }
    // Sets local time; UTC keeps its offset to local time.
    void SetLocal(Ticks local) {
        utc_ += local - local_.load();
        local_ = local;
    }
    void Advance(Ticks by) {
        local_ += by;
        utc_ += by;
    }

private:
    std::atomic<Ticks> local_;
    std::atomic<Ticks> utc_;
};

// Milliseconds since 1970-01-01 UTC of a UTC stamp, and back.
inline std::int64_t UnixMs(Ticks utc) { return (utc - kUnixEpochTicks) / kTicksPerMillisecond; }
inline Ticks FromUnixMs(std::int64_t ms) { return ms * kTicksPerMillisecond + kUnixEpochTicks; }

// The local wall-clock time of a UTC instant in the process's time zone (TZ), daylight time
// included; what the system clock's LocalNow answers for that instant.
Ticks LocalFromUtc(Ticks utc);

// The process's clock: the system clock unless a test or the driver installed another.
const Clock& CurrentClock();
void SetClock(std::shared_ptr<Clock> clock);  // nullptr restores the system clock
std::shared_ptr<Clock> SystemClock();

}  // namespace core
