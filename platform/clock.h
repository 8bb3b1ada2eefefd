#pragma once
// The clock lives in core/; the layers above the platform reach it under this name as well.
#include "core/clock.h"

namespace platform {

using core::Clock;
using core::CurrentClock;
using core::FixedClock;
using core::kTicksPerDay;
using core::kTicksPerSecond;
using core::kUnixEpochTicks;
using core::SetClock;
using core::SystemClock;
using core::Ticks;

}  // namespace platform
