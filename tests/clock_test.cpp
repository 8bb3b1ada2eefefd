#include "core/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using core::kTicksPerSecond;

class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        if (const char* old = std::getenv("TZ")) saved_ = old, hadOld_ = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard() {
        if (hadOld_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string saved_;
    bool hadOld_ = false;
};

// The local time of a UTC instant is ahead by the zone's offset at that instant, daylight time
// included, whatever the date of the run.
TEST(SystemClock, LocalIsUtcPlusTheZoneOffsetAtThatInstant) {
    const core::Ticks winter =
        core::kUnixEpochTicks + 1797292800LL * kTicksPerSecond;  // 2026-12-15
    const core::Ticks summer =
        core::kUnixEpochTicks + 1784073600LL * kTicksPerSecond;  // 2026-07-15
    const core::Ticks before1970 = core::kUnixEpochTicks - 86400LL * 200 * kTicksPerSecond;
    struct Case {
        const char* zone;
        core::Ticks utc;
        long offsetHours;
    } cases[] = {{"UTC0", winter, 0},
                 {"CST-8", summer, 8},
                 {"EST5EDT,M3.2.0,M11.1.0", winter, -5},
                 {"EST5EDT,M3.2.0,M11.1.0", summer, -4},
                 {"NZST-12NZDT,M9.5.0,M4.1.0/3", winter, 13},
                 {"NZST-12NZDT,M9.5.0,M4.1.0/3", summer, 12},
                 {"CST-8", before1970, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " at " + std::to_string(c.utc));
        ZoneGuard zone(c.zone);
        EXPECT_EQ(core::LocalFromUtc(c.utc) - c.utc, c.offsetHours * 3600 * kTicksPerSecond);
        // A stamp a tick before a whole second belongs to that earlier second.
        EXPECT_EQ(core::LocalFromUtc(c.utc - 1) - (c.utc - 1),
                  c.offsetHours * 3600 * kTicksPerSecond);
    }
}

// The system clock reads the real time: UTC counts from 0001-01-01 as the Unix clock counts from
// 1970, and local time is UTC in the zone.
TEST(SystemClock, ReadsTheRealTime) {
    ZoneGuard zone("NZST-12NZDT,M9.5.0,M4.1.0/3");
    const auto& clock = *core::SystemClock();
    const core::Ticks utc = clock.UtcNow();
    const core::Ticks local = clock.LocalNow();
    const std::time_t now = std::time(nullptr);
    EXPECT_NEAR(static_cast<double>(utc),
                static_cast<double>(now * kTicksPerSecond + core::kUnixEpochTicks),
                2.0 * kTicksPerSecond);
    EXPECT_NEAR(static_cast<double>(local), static_cast<double>(core::LocalFromUtc(utc)),
                2.0 * kTicksPerSecond);
}

TEST(CurrentClock, IsTheInstalledClockUntilReset) {
    auto fixed = std::make_shared<core::FixedClock>(1000, 400);
    core::SetClock(fixed);
    EXPECT_EQ(core::CurrentClock().LocalNow(), 1000);
    fixed->SetLocal(5000);
    EXPECT_EQ(core::CurrentClock().UtcNow(), 4400);
    fixed->Advance(10);
    EXPECT_EQ(core::CurrentClock().LocalNow(), 5010);
    core::SetClock(nullptr);
    EXPECT_EQ(&core::CurrentClock(), core::SystemClock().get());
}

}  // namespace
