#pragma once
// The rules of the parameter chart, in plain C++: the tests of a range, the points of one
// parameter with the gaps of the tests that did not measure it, the tank's limit band and the
// points outside it, and the walk over the active parameters.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/data_aquarium.h"
#include "store/water_limits.h"

namespace aquariums {

// The ranges of the chart in days, in the order of its buttons; 0 is every test.
inline constexpr std::array<int, 4> kChartRangeDays{30, 90, 365, 0};
// The range the chart opens on: 90 days.
inline constexpr std::size_t kFirstChartRange = 1;

struct ChartPoint {
    std::int64_t when = 0;
    float value = 0;
    water::Mark mark =
        water::Mark::None;  // None also for every point of a parameter without a band
};

struct ChartData {
    std::vector<ChartPoint> points;  // oldest first
    // The first point of each stretch of the line: a test that did not measure the parameter
    // breaks it, so the points on either side are not joined.
    std::vector<std::size_t> runs;
    bool hasBand = false;
    float low = 0;  // the band, when there is one
    float high = 0;
    int outOfBand = 0;
    // The span of time shown: from the range's start to now; for every test, from the first
    // test to the last or now, whichever is later.
    std::int64_t from = 0;
    std::int64_t to = 0;
};

// The chart of slot (parameter param) over tests, oldest first, for a range of rangeDays days
// before now (0: every test); a range holds the tests from exactly that many days before now
// up to now, both ends included.
ChartData ChartOf(const std::vector<const Data_CustomNode*>& tests, const Data_CustomDefine& param,
                  std::size_t slot, int rangeDays, std::int64_t now);

// The first active parameter of set, or none.
std::optional<std::size_t> FirstParameter(const std::vector<Data_CustomDefine>& set);
// The active parameter after (step 1) or before (step -1) slot current, wrapping around at the
// ends; a current slot that is not active (switched off since) steps from its place. None when
// no parameter is active.
std::optional<std::size_t> StepParameter(const std::vector<Data_CustomDefine>& set,
                                         std::size_t current, int step);

// The file name offered for a saved chart, "<tank>-<parameter>.png". The names are the
// user's: a separator or another character that a file name cannot hold becomes "-", so the
// name stays one file in the folder offered.
std::string PictureName(const std::string& tank, const std::string& parameter);

}  // namespace aquariums
