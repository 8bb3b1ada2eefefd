/*
 * Marks a tank's test values against their limits and cuts spans of dates out of its tests. A slot
 * from ActiveParameters indexes the parameter set and each test's lists alike, so ReadSlot needs
 * it unchanged; OutOfBand then judges the reading. PlacesBetween and Between rely on the order
 * OldestFirst gives. The test pointers are borrowed from the tank's list.
 */
#include "store/water_limits.h"

#include <algorithm>

namespace water {

Reading ReadSlot(const Data_CustomNode& test, const Data_CustomDefine& param, std::size_t slot) {
    Reading r;
    // A slot past the end of either list reads as unmeasured with value 0, like one whose flag is
    // off.
    if (slot >= test.VaidList.size() || slot >= test.DataList.size() || !test.VaidList[slot])
        return r;
    r.measured = true;
    r.value = test.DataList[slot];
    if (r.value > param.MaxLimt) {
        r.mark = Mark::Above;
    } else if (r.value < param.MinLimt) {
        r.mark = Mark::Below;
    }
    return r;
}

bool HasBand(const Data_CustomDefine& param) {
    return param.MaxLimt != 0.0f || param.MinLimt != 0.0f;
}

bool OutOfBand(const Reading& reading, const Data_CustomDefine& param) {
    // With both limits 0, ReadSlot still marks a value of 7 as Above; HasBand keeps it from
    // counting.
    return reading.measured && reading.mark != Mark::None && HasBand(param);
}

std::vector<std::size_t> ActiveParameters(const std::vector<Data_CustomDefine>& set) {
    std::vector<std::size_t> slots;
    for (std::size_t i = 0; i < set.size(); ++i) {
        if (set[i].bActive) slots.push_back(i);
    }
    return slots;
}

std::vector<const Data_CustomNode*> OldestFirst(const Data_Aquarium& tank) {
    std::vector<const Data_CustomNode*> tests;
    tests.reserve(tank.ValueList.size());
    for (const auto& test : tank.ValueList) {
        if (test) tests.push_back(test.get());
    }
    std::stable_sort(tests.begin(), tests.end(),
                     [](const auto* a, const auto* b) { return a->CreateTime < b->CreateTime; });
    return tests;
}

std::pair<std::size_t, std::size_t> PlacesBetween(const std::vector<const Data_CustomNode*>& tests,
                                                  std::int64_t from, std::int64_t to) {
    const auto first =
        std::lower_bound(tests.begin(), tests.end(), from,
                         [](const auto* t, std::int64_t when) { return t->CreateTime < when; });
    // Searching from first means last can't precede it, so from later than to gives an empty span.
    // Dates 10, 20, 20, 30 with both ends 20 give places 1 and 3.
    const auto last =
        std::upper_bound(first, tests.end(), to,
                         [](std::int64_t when, const auto* t) { return when < t->CreateTime; });
    return {static_cast<std::size_t>(first - tests.begin()),
            static_cast<std::size_t>(last - tests.begin())};
}

std::vector<const Data_CustomNode*> Between(const std::vector<const Data_CustomNode*>& tests,
                                            std::int64_t from, std::int64_t to) {
    const auto [first, last] = PlacesBetween(tests, from, to);
    return {tests.begin() + static_cast<std::ptrdiff_t>(first),
            tests.begin() + static_cast<std::ptrdiff_t>(last)};
}

}  // namespace water
