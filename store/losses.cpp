#include "store/losses.h"

#include <algorithm>
#include <unordered_map>

#include "core/tick.h"

namespace losses {

namespace {

std::int64_t WindowStart(std::int64_t deadTime) {
    return deadTime - static_cast<std::int64_t>(kDaysBefore) * kTicksPerDay;
}

// A tank's tests in date order with, for each, how many out-of-band readings of its active
// parameters the tests before it hold: the count of any span of tests is then a subtraction,
// whatever the number of losses in the tank.
struct CountedTests {
    std::vector<const Data_CustomNode*> oldest;
    std::vector<int> outBefore;  // one more than oldest: outBefore[k] counts oldest[0..k)

    explicit CountedTests(const Data_Aquarium& tank) : oldest(water::OldestFirst(tank)) {
        const std::vector<std::size_t> active = water::ActiveParameters(tank.SetDataList);
        outBefore.reserve(oldest.size() + 1);
        outBefore.push_back(0);
        for (const Data_CustomNode* test : oldest) {
            int out = 0;
            for (std::size_t slot : active) {
                const Data_CustomDefine& param = tank.SetDataList[slot];
                if (water::OutOfBand(water::ReadSlot(*test, param, slot), param)) ++out;
            }
            outBefore.push_back(outBefore.back() + out);
        }
    }

    // The out-of-band readings of the tests dated from `from` to `to`, both ends included.
    int OutOfBand(std::int64_t from, std::int64_t to) const {
        const auto [first, last] = water::PlacesBetween(oldest, from, to);
        return outBefore[last] - outBefore[first];
    }
};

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
    const std::vector<std::size_t> active = water::ActiveParameters(tank.SetDataList);
    const auto tests = water::Between(water::OldestFirst(tank), WindowStart(deadTime), deadTime);
    for (auto it = tests.rbegin(); it != tests.rend(); ++it) {
        for (std::size_t slot : active) {
            const Data_CustomDefine& param = tank.SetDataList[slot];
            const water::Reading r = water::ReadSlot(**it, param, slot);
            if (r.measured)
                rows.push_back({(*it)->CreateTime, param.strName, r, water::OutOfBand(r, param)});
        }
    }
    return rows;
}

std::vector<LossRow> LossRows(const LocalData& data) {
    // Each creature's first tank, and each tank's counted tests, found once.
    std::unordered_map<std::int64_t, std::shared_ptr<Data_Aquarium>> tankOf;
    std::unordered_map<const Data_Aquarium*, CountedTests> tests;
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
            auto at = tests.find(row.tank.get());
            if (at == tests.end())
                at = tests.emplace(row.tank.get(), CountedTests(*row.tank)).first;
            row.outOfBand =
                at->second.OutOfBand(WindowStart(creature->DeadTime), creature->DeadTime);
        }
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const LossRow& a, const LossRow& b) {
        return a.creature->DeadTime > b.creature->DeadTime;
    });
    return rows;
}

}  // namespace losses
