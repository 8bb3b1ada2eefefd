#pragma once
// A tank: what is placed in it, its water tests, its parameter set and its maintenance log.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/tick.h"
#include "records/data_aquarium_maintenance.h"
#include "records/data_aquarium_node.h"
#include "records/data_custom_define.h"
#include "records/data_custom_node.h"

class LocalData;

class Data_Aquarium {
public:
    std::int64_t nID = TickNow();
    std::int64_t CreateTime = TickNow();  // date set up; a second reading of the clock
    int nType = 0;
    std::string strName = "Smart";
    std::string strAcquired;
    std::string strCapacity;
    int nPrice = 23;
    std::string strIcon;
    bool bShowDead = true;
    std::vector<Data_Aquarium_Node> NodeList;  // ascending by ItemID after each AddNode
    std::vector<std::shared_ptr<Data_CustomNode>> ValueList;  // newest first after sorting
    std::vector<Data_CustomDefine> SetDataList;
    std::vector<std::shared_ptr<Data_Aquarium_Maintenance>> MaintenancesList;

    // Places an item unless a placement of the same kind and nID exists, then sorts by ItemID.
    void AddNode(std::int64_t id, std::int64_t ItemID, int nType, int itemType, int nPrice);
    // Removes the first placement of that kind and nID.
    void DelNode(std::int64_t In, int nType);
    // Keeps the first placement of each (kind, nID) pair, then writes the save record.
    void CheckNodeList();
    int GetCreatureNum() const;
    int GetEquipNum() const;
    // The tank's own price plus the current price of every placed item that still exists.
    // 64 bits, so that a large collection cannot wrap.
    std::int64_t GetCost() const;
    std::int64_t GetCost(const LocalData& data) const;

    // Replaces the entry with In's nID in place (no sort), or appends In and sorts.
    void AddCustomNode(std::shared_ptr<Data_CustomNode> In);
    void DelCustomNode(std::int64_t In);
    void SortValueList();
    // Negative when a is newer than b, positive when older, 0 when equal.
    static int SortFun(const Data_CustomNode& a, const Data_CustomNode& b);

    // Replaces the entry with In's nID in place or appends In; never sorts.
    void AddMaintenace(std::shared_ptr<Data_Aquarium_Maintenance> In);
    void DelMaintenance(std::int64_t In);
    void SortMaintenance();
    // The newest entry, or nullptr for an empty log; the log is left sorted newest first.
    std::shared_ptr<Data_Aquarium_Maintenance> GetNewestMaintenacne();
};
