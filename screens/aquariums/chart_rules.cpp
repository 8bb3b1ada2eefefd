/*
 * Turns a tank's tests into the data of a line chart for one parameter, and supplies the parameter
 * steps and the picture's file name around it. ChartOf selects the tests in the time range, reads
 * the slot from each and records points, breaks and the count outside the band. Nothing is kept
 * between calls; the current time is passed in.
 */
#include "screens/aquariums/chart_rules.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "core/tick.h"

namespace aquariums {

ChartData ChartOf(const std::vector<const Data_CustomNode*>& tests, const Data_CustomDefine& param,
                  std::size_t slot, int rangeDays, std::int64_t now) {
    ChartData chart;
    chart.hasBand = water::HasBand(param);
    chart.low = param.MinLimt;
    chart.high = param.MaxLimt;
    const bool all = rangeDays <= 0;
    // For every test the bounds start as wide as the type allows, so Between drops none; they are
    // replaced below by the span to draw.
    chart.from = all ? std::numeric_limits<std::int64_t>::min()
                     : now - static_cast<std::int64_t>(rangeDays) * kTicksPerDay;
    chart.to = all ? std::numeric_limits<std::int64_t>::max() : now;
    const auto shown = water::Between(tests, chart.from, chart.to);
    if (all) {
        chart.from = shown.empty() ? now : shown.front()->CreateTime;
        // A last test dated ahead of now extends the span, so its point still falls inside it.
        chart.to = shown.empty() ? now : std::max(now, shown.back()->CreateTime);
    }

    bool broken = true;  // the next point starts a stretch
    chart.points.reserve(shown.size());
    for (const Data_CustomNode* test : shown) {
        const water::Reading r = water::ReadSlot(*test, param, slot);
        if (!r.measured) {
            broken = true;
            continue;
        }
        // Taken before the push, the size is the index of the point about to be added. Tests read
        // as measured, measured, not measured, measured give three points and runs {0, 2}.
        if (broken) chart.runs.push_back(chart.points.size());
        broken = false;
        const bool out = water::OutOfBand(r, param);
        chart.points.push_back({test->CreateTime, r.value, out ? r.mark : water::Mark::None});
        if (out) ++chart.outOfBand;
    }
    return chart;
}

std::optional<std::size_t> FirstParameter(const std::vector<Data_CustomDefine>& set) {
    const auto active = water::ActiveParameters(set);
    if (active.empty()) return std::nullopt;
    return active.front();
}

std::optional<std::size_t> StepParameter(const std::vector<Data_CustomDefine>& set,
                                         std::size_t current, int step) {
    const auto active = water::ActiveParameters(set);
    if (active.empty()) return std::nullopt;
    if (step >= 0) {
        // Only the sign of step counts, and 0 goes forward. With active slots 0, 2 and 5, current
        // 2 or 3 gives 5, and 5 wraps to 0.
        const auto next = std::upper_bound(active.begin(), active.end(), current);
        return next == active.end() ? active.front() : *next;
    }
    // With the same slots, current 3 gives 2 and current 0 wraps to 5. Both searches need active
    // in ascending order.
    const auto at = std::lower_bound(active.begin(), active.end(), current);
    return at == active.begin() ? active.back() : *(at - 1);
}

std::string PictureName(const std::string& tank, const std::string& parameter) {
    std::string name = tank + "-" + parameter;
    for (char& c : name) {
        // Where char is signed, the bytes of a non-ASCII letter are negative and would pass as
        // control characters; the cast keeps them. "Reef/1" and "pH" give "Reef-1-pH.png".
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            c = '-';
    }
    return name + ".png";
}

}  // namespace aquariums
