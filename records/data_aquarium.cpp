/*
 * Maintains a tank's placements, water tests and maintenance log, and adds up its cost. Placements
 * are identified by kind and nID together, the other two lists by nID alone through the list_ops
 * helpers. Prices come from the save record of the current record host, and the same host is told
 * when CheckNodeList or GetNewestMaintenacne has touched the tank.
 */
#include "records/data_aquarium.h"

#include <algorithm>
#include <set>
#include <utility>

#include "records/list_ops.h"
#include "records/local_data.h"
#include "records/record_host.h"

using namespace list_ops;

void Data_Aquarium::AddNode(std::int64_t id, std::int64_t itemId, int kind, int itemType,
                            int price) {
    const bool placed = std::any_of(NodeList.begin(), NodeList.end(), [&](const auto& node) {
        return node.nType == kind && node.nID == id;
    });
    if (placed) return;
    NodeList.emplace_back(id, itemId, kind, itemType, price);
    // Reorders the vector, so references to nodes held across this call no longer hold. Placements
    // with equal ItemID may end up in either order.
    std::sort(NodeList.begin(), NodeList.end(),
              [](const auto& a, const auto& b) { return a.ItemID < b.ItemID; });
}

void Data_Aquarium::DelNode(std::int64_t In, int kind) {
    auto it = std::find_if(NodeList.begin(), NodeList.end(),
                           [&](const auto& node) { return node.nType == kind && node.nID == In; });
    if (it != NodeList.end()) NodeList.erase(it);
}

void Data_Aquarium::CheckNodeList() {
    // A pair already in the set fails to insert and is erased: (1,7), (0,7), (1,7) keeps the first
    // two.
    std::set<std::pair<int, std::int64_t>> seen;
    std::erase_if(NodeList,
                  [&](const auto& node) { return !seen.emplace(node.nType, node.nID).second; });
    // Runs even when no duplicate was found.
    if (RecordHost* host = GetRecordHost()) host->HostSaveChanged(*this);
}

int Data_Aquarium::GetCreatureNum() const {
    return static_cast<int>(std::count_if(NodeList.begin(), NodeList.end(),
                                          [](const auto& node) { return node.nType == 1; }));
}

int Data_Aquarium::GetEquipNum() const {
    return static_cast<int>(std::count_if(NodeList.begin(), NodeList.end(),
                                          [](const auto& node) { return node.nType == 0; }));
}

std::int64_t Data_Aquarium::GetCost() const {
    const RecordHost* host = GetRecordHost();
    // Without a host no item can be looked up, and the result is the tank's own price alone.
    if (host) return GetCost(host->HostSaveData());
    return nPrice;
}

std::int64_t Data_Aquarium::GetCost(const LocalData& data) const {
    // Items that are gone add 0: a tank of 23 with two items at 60 and one gone gives 143.
    std::int64_t total = nPrice;
    for (const auto& node : NodeList) total += node.GetCost(data);
    return total;
}

void Data_Aquarium::AddCustomNode(std::shared_ptr<Data_CustomNode> In) {
    // Null is ignored. An entry replaced with a changed CreateTime keeps its old position until
    // SortValueList runs.
    if (In && !ReplaceOrAppend(ValueList, std::move(In))) SortValueList();
}

void Data_Aquarium::DelCustomNode(std::int64_t In) { EraseById(ValueList, In); }

void Data_Aquarium::SortValueList() {
    // Dereferences each entry, so code that fills ValueList directly must not put a null in it.
    std::sort(ValueList.begin(), ValueList.end(),
              [](const auto& a, const auto& b) { return SortFun(*a, *b) < 0; });
}

int Data_Aquarium::SortFun(const Data_CustomNode& a, const Data_CustomNode& b) {
    // Compared, not subtracted, since a 64-bit difference may not fit the int result.
    if (a.CreateTime > b.CreateTime) return -1;
    if (a.CreateTime < b.CreateTime) return 1;
    return 0;
}

void Data_Aquarium::AddMaintenace(std::shared_ptr<Data_Aquarium_Maintenance> In) {
    ReplaceOrAppend(MaintenancesList, std::move(In));
}

void Data_Aquarium::DelMaintenance(std::int64_t In) { EraseById(MaintenancesList, In); }

void Data_Aquarium::SortMaintenance() { SortNewestFirst(MaintenancesList); }

std::shared_ptr<Data_Aquarium_Maintenance> Data_Aquarium::GetNewestMaintenacne() {
    if (MaintenancesList.empty()) return nullptr;
    // This getter can reorder the saved log, so the host is told, but only when the sort returns
    // true.
    if (SortNewestFirst(MaintenancesList)) {
        if (RecordHost* host = GetRecordHost()) host->HostMarkChanged(*this);
    }
    return MaintenancesList.front();
}
