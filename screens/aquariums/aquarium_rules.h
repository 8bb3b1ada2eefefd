#pragma once
// The rules of the tank screens, in plain C++: the maintenance countdown, a measured value
// against its limits, what a typed value stores, which parameter slots take a row, and the
// tidying of a tank's stocking.
#include <cstdint>
#include <optional>
#include <vector>

#include "records/data_aquarium.h"
#include "records/local_data.h"
#include "store/water_limits.h"

namespace aquariums {

// The countdown to a tank's next maintenance, from its newest log entry.
struct Countdown {
    double fill = 0;  // the bar's value, before the fill clamps it to 0..1
    // Days before the interval runs out, negative once it has; none without an entry or with
    // an entry dated ahead, when there is nothing to count.
    std::optional<int> daysLeft;
};
// newest: the newest entry, or null for an empty log.
Countdown MaintenanceCountdown(const Data_Aquarium_Maintenance* newest, std::int64_t now);

// A measured value set against its parameter's limits (store/water_limits.h).
using water::Mark;
using water::Reading;
using water::ReadSlot;

// The slots that take a row, in row order: the active parameters of set whose slot the test
// holds (values), as long as rows are left.
std::vector<std::size_t> ActiveSlots(const std::vector<Data_CustomDefine>& set, std::size_t values,
                                     std::size_t rows);

// What a value typed into a test stores: a number is measured, and one other than 0 below
// 0.01 (a negative one too) is taken as 0.01; anything else (empty, "-", text) is not measured.
struct Stored {
    bool measured = false;
    float value = 0;
};
Stored StoreTyped(std::optional<float> typed);

// The whole days between a stamp and now, as the rows count them.
int DaysSince(std::int64_t when, std::int64_t now);

// Tidies the stocking of a tank before it is shown: a placement from an older save without an
// nID takes its ItemID; repeated placements go (CheckNodeList, which writes the save record);
// placements of items that no longer exist go; the others take their item's purchase time as
// ItemID; the list is sorted latest purchase first. True when anything but the repeats
// changed.
bool TidyStocking(Data_Aquarium& tank, const LocalData& data);

// The placements that the overview lists, in its order once the stocking is tidy: creatures,
// then equipment, each in the list's order.
std::vector<Data_Aquarium_Node> ShownPlacements(const Data_Aquarium& tank);

}  // namespace aquariums
