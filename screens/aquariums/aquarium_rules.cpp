#include "screens/aquariums/aquarium_rules.h"

#include <algorithm>
#include <limits>

#include "core/tick.h"
#include "reminders/due_rules.h"
#include "store/water_reading.h"

namespace aquariums {

Countdown MaintenanceCountdown(const Data_Aquarium_Maintenance* newest, std::int64_t now) {
    Countdown c;
    if (!newest) return c;
    if (newest->CreateTime > now) {
        c.fill = 1;
        return c;
    }
    const std::int64_t elapsed = now - newest->CreateTime;
    const std::int64_t left = reminders::DaysLeft(newest->nWakeDay, newest->CreateTime, now);
    c.daysLeft = static_cast<int>(std::clamp<std::int64_t>(left, std::numeric_limits<int>::min(),
                                                           std::numeric_limits<int>::max()));
    // In 32-bit floats, as the bar has always been computed. An interval of 0 gives no number
    // on the entry's own moment (0/0) and minus infinity after it: both show an empty bar. A
    // negative interval (an older save) is overdue, not full.
    if (newest->nWakeDay < 0) return c;
    const float hours = static_cast<float>(static_cast<double>(elapsed) / kTicksPerHour);
    c.fill = 1.0f - hours / (static_cast<float>(newest->nWakeDay) * 24.0f);
    return c;
}

std::vector<std::size_t> ActiveSlots(const std::vector<Data_CustomDefine>& set, std::size_t values,
                                     std::size_t rows) {
    std::vector<std::size_t> slots;
    for (std::size_t i = 0; i < set.size() && i < values && slots.size() < rows; ++i) {
        if (set[i].bActive) slots.push_back(i);
    }
    return slots;
}

Stored StoreTyped(std::optional<float> typed) {
    if (!typed) return {};
    return {true, StoredReading(*typed)};
}

int DaysSince(std::int64_t when, std::int64_t now) { return DayCount(now, when); }

bool TidyStocking(Data_Aquarium& tank, const LocalData& data) {
    bool changed = false;
    for (auto& node : tank.NodeList) {
        if (node.nID == 0) {
            node.nID = node.ItemID;
            changed = true;
        }
    }
    tank.CheckNodeList();
    // Placements of items that are gone drop out; the rest take their item's purchase time.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tank.NodeList.size(); ++i) {
        Data_Aquarium_Node& node = tank.NodeList[i];
        bool exists = true;
        if (node.nType == 1) {
            const auto creature = data.GetCreature(node.nID);
            exists = creature != nullptr;
            if (exists) node.ItemID = creature->CreateTime;
        } else if (node.nType == 0) {
            const auto item = data.GetEquipMent(node.nID);
            exists = item != nullptr;
            if (exists) node.ItemID = item->CreateTime;
        }  // a kind this app does not place is kept as it is
        if (exists) tank.NodeList[kept++] = node;
    }
    if (kept != tank.NodeList.size()) {
        tank.NodeList.erase(tank.NodeList.begin() + static_cast<std::ptrdiff_t>(kept),
                            tank.NodeList.end());
        changed = true;
    }
    std::sort(tank.NodeList.begin(), tank.NodeList.end(),
              [](const auto& a, const auto& b) { return a.ItemID > b.ItemID; });
    return changed;
}

std::vector<Data_Aquarium_Node> ShownPlacements(const Data_Aquarium& tank) {
    std::vector<Data_Aquarium_Node> shown;
    shown.reserve(tank.NodeList.size());
    for (int kind : {1, 0}) {
        for (const auto& node : tank.NodeList)
            if (node.nType == kind) shown.push_back(node);
    }
    return shown;
}

}  // namespace aquariums
