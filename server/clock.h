#pragma once
// The server reads the clock interface that it shares with the app. Code lifetimes and login
// limits count milliseconds since 1970-01-01 UTC, taken from the clock's UTC time, so tests can
// move time without waiting.
#include <cstdint>

#include "core/clock.h"

namespace reef::server {

using Clock = core::Clock;

inline std::int64_t NowMs(const Clock& clock) { return core::UnixMs(clock.UtcNow()); }

}  // namespace reef::server
