#pragma once
// The pace a request body must keep: after a short grace it arrives at a minimum average
// rate, and it is whole within an absolute deadline. A client that trickles a large body
// then gives up its turn in seconds, not by keeping each read under the per-read deadline.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace reef::server {

struct BodyPaceLimits {
    std::int64_t graceMs = 2'000;
    std::size_t minBytesPerSecond = 16 * 1024;
    std::int64_t deadlineMs = 120'000;
};

class BodyPace {
public:
    using Clock = std::chrono::steady_clock;
    BodyPace(Clock::time_point start, BodyPaceLimits limits) : start_(start), limits_(limits) {}

    // By when the next read must bring more, with `received` body bytes in: the moment the
    // average would fall below the rate, no later than the absolute deadline nor than
    // `perRead` from now.
    Clock::time_point NextDeadline(std::size_t received, std::chrono::milliseconds perRead,
                                   Clock::time_point now) const {
        const auto absolute = start_ + std::chrono::milliseconds(limits_.deadlineMs);
        const auto paced =
            start_ + std::chrono::milliseconds(limits_.graceMs) +
            std::chrono::milliseconds(static_cast<std::int64_t>(
                (received + 1) * 1000 / std::max<std::size_t>(1, limits_.minBytesPerSecond)));
        return std::min({absolute, paced, now + perRead});
    }

private:
    Clock::time_point start_;
    BodyPaceLimits limits_;
};

}  // namespace reef::server
