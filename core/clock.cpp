#include "core/clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace core {
namespace {

// Ticks since 1970-01-01 in 100 ns steps, read from the system's real-time clock.
Ticks UnixTicksNow() {
    using namespace std::chrono;
    const auto since = system_clock::now().time_since_epoch();
    return duration_cast<duration<Ticks, std::ratio<1, kTicksPerSecond>>>(since).count();
}

// The local zone's offset from UTC at the given instant, in seconds (daylight time included).
long LocalOffsetSeconds(std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    return local.tm_gmtoff;
}

class SystemClockImpl final : public Clock {
public:
    Ticks LocalNow() const override { return LocalFromUtc(UtcNow()); }
    Ticks UtcNow() const override { return UnixTicksNow() + kUnixEpochTicks; }
};

std::mutex clockMutex;
std::shared_ptr<Clock>& Installed() {
    static std::shared_ptr<Clock> installed = SystemClock();
    return installed;
}

}  // namespace

Ticks LocalFromUtc(Ticks utc) {
    const Ticks unix = utc - kUnixEpochTicks;
    // Whole seconds rounded down, so that instants before 1970 find their own second.
    const Ticks seconds = unix / kTicksPerSecond - (unix % kTicksPerSecond < 0 ? 1 : 0);
    return utc + LocalOffsetSeconds(static_cast<std::time_t>(seconds)) * kTicksPerSecond;
}

std::shared_ptr<Clock> SystemClock() {
    static const std::shared_ptr<Clock> system = std::make_shared<SystemClockImpl>();
    return system;
}

const Clock& CurrentClock() {
    std::lock_guard lock(clockMutex);
    return *Installed();
}

void SetClock(std::shared_ptr<Clock> clock) {
    std::lock_guard lock(clockMutex);
    Installed() = clock ? std::move(clock) : SystemClock();
}

}  // namespace core
