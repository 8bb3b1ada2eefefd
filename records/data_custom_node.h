#pragma once
// One water-test entry of a tank. Position i of DataList and VaidList belongs to entry i of the
// tank's SetDataList.
#include <cstdint>
#include <vector>

#include "core/tick.h"

class Data_CustomNode {
public:
    static constexpr int kDefaultPositions = 9;

    std::int64_t nID = TickNow();
    std::int64_t CreateTime = TickNow();  // a second reading of the clock
    std::vector<float> DataList = std::vector<float>(kDefaultPositions, 0.0f);
    std::vector<bool> VaidList = std::vector<bool>(kDefaultPositions, true);
};
