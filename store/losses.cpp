#include "store/losses.h"

#include <algorithm>
#include <unordered_map>

#include "core/tick.h"

namespace losses {

namespace {

std::int64_t WindowStart(std::int64_t deadTime) {
    return deadTime - static_cast<std::int64_t>(kDaysBefore) * kTicksPerDay;
}

// Calls each(test, slot, reading) for every measured reading of an active parameter in the
// window, newest test first.
template <class Each>
void ForEachReading(const Data_Aquarium& tank, const std::vector<const Data_CustomNode*>& oldest,
                    std::int64_t deadTime, Each&& each) {
    const std::vector<std::size_t> active = water::ActiveParameters(tank.SetDataList);
    const auto tests = water::Between(oldest, WindowStart(deadTime), deadTime);
    for (auto it = tests.rbegin(); it != tests.rend(); ++it) {
        for (std::size_t slot : active) {
            const water::Reading r = water::ReadSlot(**it, tank.SetDataList[slot], slot);
            if (r.measured) each(**it, slot, r);
        }
    }
}

}  // namespace

std::shared_ptr<Data_Aquarium> TankOf(const LocalData& data, std::int64_t creatureId) {
    for (const auto& tank : data.AquariumList) {
        if (!tank) continue;
        for (const auto& node : tank->NodeList) {
            if (node.nType == 1 && node.nID == creatureId) return tank;
        }
    }
    return nullptr;
}

std::vector<LossReading> ReadingsBefore(const Data_Aquarium& tank, std::int64_t deadTime) {
    std::vector<LossReading> rows;
    ForEachReading(
        tank, water::OldestFirst(tank), deadTime,
        [&](const Data_CustomNode& test, std::size_t slot, const water::Reading& r) {
            const Data_CustomDefine& param = tank.SetDataList[slot];
            rows.push_back({test.CreateTime, param.strName, r, water::OutOfBand(r, param)});
        });
    return rows;
}

std::vector<LossRow> LossRows(const LocalData& data) {
    // Each creature's first tank, and each tank's tests in date order, found once.
    std::unordered_map<std::int64_t, std::shared_ptr<Data_Aquarium>> tankOf;
    std::unordered_map<const Data_Aquarium*, std::vector<const Data_CustomNode*>> tests;
    for (const auto& tank : data.AquariumList) {
        if (!tank) continue;
        for (const auto& node : tank->NodeList) {
            if (node.nType == 1) tankOf.emplace(node.nID, tank);
        }
    }
    std::vector<LossRow> rows;
    for (const auto& creature : data.CreatureList) {
        if (!creature || !creature->bDead) continue;
        LossRow row{creature, nullptr, 0};
        if (auto found = tankOf.find(creature->nID); found != tankOf.end()) {
            row.tank = found->second;
            auto [at, added] = tests.try_emplace(row.tank.get());
            if (added) at->second = water::OldestFirst(*row.tank);
            ForEachReading(*row.tank, at->second, creature->DeadTime,
                           [&](const Data_CustomNode&, std::size_t slot, const water::Reading& r) {
                               if (water::OutOfBand(r, row.tank->SetDataList[slot]))
                                   ++row.outOfBand;
                           });
        }
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const LossRow& a, const LossRow& b) {
        return a.creature->DeadTime > b.creature->DeadTime;
    });
    return rows;
}

}  // namespace losses
