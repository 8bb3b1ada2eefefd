#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

using platform::kTicksPerSecond;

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

// The local clock runs ahead of UTC by the zone's offset at this moment, daylight time
// included; UTC counts from 0001-01-01 like the Unix clock counts from 1970.
TEST(SystemClock, LocalIsUtcPlusTheZoneOffset) {
    struct Case {
        const char* zone;
        long offsetHours;  // in December
    } cases[] = {{"UTC0", 0},
                 {"CST-8", 8},
                 {"EST5EDT,M3.2.0,M11.1.0", -5},
                 {"NZST-12NZDT,M9.5.0,M4.1.0/3", 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        ZoneGuard zone(c.zone);
        const auto& clock = *platform::SystemClock();
        const platform::Ticks utc = clock.UtcNow();
        const platform::Ticks local = clock.LocalNow();
        const std::time_t now = std::time(nullptr);
        std::tm local_tm{};
        localtime_r(&now, &local_tm);
        EXPECT_NEAR(static_cast<double>(local - utc),
                    static_cast<double>(local_tm.tm_gmtoff * kTicksPerSecond),
                    2.0 * kTicksPerSecond);
        EXPECT_NEAR(static_cast<double>(utc),
                    static_cast<double>(now * kTicksPerSecond + platform::kUnixEpochTicks),
                    2.0 * kTicksPerSecond);
        std::tm utc_tm{};
        gmtime_r(&now, &utc_tm);
        if (utc_tm.tm_mon == 11) EXPECT_EQ(local_tm.tm_gmtoff, c.offsetHours * 3600);
    }
}

TEST(CurrentClock, IsTheInstalledClockUntilReset) {
    auto fixed = std::make_shared<platform::FixedClock>(1000, 400);
    platform::SetClock(fixed);
    EXPECT_EQ(platform::CurrentClock().LocalNow(), 1000);
    fixed->SetLocal(5000);
    EXPECT_EQ(platform::CurrentClock().UtcNow(), 4400);
    fixed->Advance(10);
    EXPECT_EQ(platform::CurrentClock().LocalNow(), 5010);
    platform::SetClock(nullptr);
    EXPECT_EQ(&platform::CurrentClock(), platform::SystemClock().get());
}

}  // namespace
