/*
 * Carries out the save record's operations as thin calls on shared searches, sorts and sums over
 * its lists. Saving and deleting act on the first entry with a matching nID; an unmatched save
 * goes to the end, so the list may be out of order until its sort method is called. Totals walk
 * their list on each call and cache nothing. The two newest-time lookups also reorder the tanks'
 * own lists and report that to the record host.
 */
#include "records/local_data.h"

#include <algorithm>
#include <string>

#include "core/log.h"
#include "records/list_ops.h"
#include "records/record_host.h"

using namespace list_ops;

namespace {

// Entries are dereferenced unchecked, so the list must hold no empty pointer.
template <class List, class Pred>
int CountIf(const List& list, Pred pred) {
    int count = 0;
    for (const auto& entry : list)
        if (pred(*entry)) ++count;
    return count;
}

// Sell prices 30 and 50 with only the second entry sold give 50; an empty list gives 0.
template <class List, class Pred, class Value>
std::int64_t SumIf(const List& list, Pred pred, Value value) {
    std::int64_t total = 0;
    for (const auto& entry : list)
        if (pred(*entry)) total += value(*entry);
    return total;
}

constexpr auto kAll = [](const auto&) { return true; };
constexpr auto kPrice = [](const auto& r) { return r.nPrice; };
constexpr auto kSellPrice = [](const auto& r) { return r.nSellPrice; };
constexpr auto kDead = [](const auto& r) { return r.bDead; };
constexpr auto kSold = [](const auto& r) { return r.bSell; };

// The newest CreateTime of one list over all tanks, leaving every list sorted newest first;
// now when no tank has an entry.
template <class Member>
std::int64_t NewestTime(std::vector<std::shared_ptr<Data_Aquarium>>& tanks, Member list) {
    std::int64_t newest = 0;
    for (auto& tank : tanks) {
        auto& entries = (*tank).*list;
        // An empty list has no front entry to read below.
        if (entries.empty()) continue;
        // True only when the order changed, so a tank already in order is not marked for writing
        // again.
        if (SortNewestFirst(entries)) {
            if (RecordHost* host = GetRecordHost()) host->HostMarkChanged(*tank);
        }
        // After the sort the front entry holds this tank's largest CreateTime.
        newest = std::max(newest, entries.front()->CreateTime);
    }
    // Zero stands for no entry found, so entries dated 0 or earlier also yield the current tick;
    // tanks whose newest are 5 and 9 yield 9.
    return newest == 0 ? TickNow() : newest;
}

}  // namespace

void LocalData::SaveEquipMent(std::shared_ptr<Data_Equipment> In) {
    ReplaceOrAppend(EquipMentList, std::move(In));
}

void LocalData::SaveCreature(std::shared_ptr<Data_Creature> In) {
    ReplaceOrAppend(CreatureList, std::move(In));
}

void LocalData::SaveAquariume(std::shared_ptr<Data_Aquarium> In) {
    if (!In) return;
    // Taken before the move below, which leaves In empty while the log lines still need the
    // identity.
    const std::string id = std::to_string(In->nID);
    core::Log("准备存储 " + id);
    if (ReplaceOrAppend(AquariumList, std::move(In)))
        core::Log("已存在 覆盖 " + id);
    else
        core::Log("不存在 新增  " + id);
}

void LocalData::DelEquipMent(std::int64_t nID) { EraseById(EquipMentList, nID); }
void LocalData::DelCreature(std::int64_t nID) { EraseById(CreatureList, nID); }
void LocalData::DelAquarium(std::int64_t nID) { EraseById(AquariumList, nID); }

std::shared_ptr<Data_Equipment> LocalData::GetEquipMent(std::int64_t nID) const {
    return GetById(EquipMentList, nID);
}
std::shared_ptr<Data_Creature> LocalData::GetCreature(std::int64_t nID) const {
    return GetById(CreatureList, nID);
}
std::shared_ptr<Data_Aquarium> LocalData::GetAquarium(std::int64_t nID) const {
    return GetById(AquariumList, nID);
}

void LocalData::SortEquipList() { SortNewestFirst(EquipMentList); }
void LocalData::SortCreatureList() { SortNewestFirst(CreatureList); }
void LocalData::SortAquariumeList() { SortOldestFirst(AquariumList); }

int LocalData::GetEquipMentCnt() const { return static_cast<int>(EquipMentList.size()); }
int LocalData::GetCreatureNum() const { return static_cast<int>(CreatureList.size()); }
int LocalData::GetAquariumCnt() const { return static_cast<int>(AquariumList.size()); }

std::int64_t LocalData::GetEquipMentCost() const { return SumIf(EquipMentList, kAll, kPrice); }
std::int64_t LocalData::GetCreatureCost() const { return SumIf(CreatureList, kAll, kPrice); }
std::int64_t LocalData::GetAquariumCost() const { return SumIf(AquariumList, kAll, kPrice); }

int LocalData::GetDeadCreatureCnt() const { return CountIf(CreatureList, kDead); }
// Adds nPrice, not nSellPrice, of the dead creatures.
std::int64_t LocalData::GetDeadCreatureCost() const { return SumIf(CreatureList, kDead, kPrice); }

int LocalData::GetCreatureSellNum() const { return CountIf(CreatureList, kSold); }
int LocalData::GetEquipSellNum() const { return CountIf(EquipMentList, kSold); }
std::int64_t LocalData::GetCreatureSellPrice() const {
    return SumIf(CreatureList, kSold, kSellPrice);
}
std::int64_t LocalData::GetEquipSellPrice() const {
    return SumIf(EquipMentList, kSold, kSellPrice);
}

std::int64_t LocalData::GetNewestMaintensanceTime() {
    return NewestTime(AquariumList, &Data_Aquarium::MaintenancesList);
}

std::int64_t LocalData::GetNewestResultTime() {
    return NewestTime(AquariumList, &Data_Aquarium::ValueList);
}
