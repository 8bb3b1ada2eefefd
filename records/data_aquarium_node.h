#pragma once
// One placement of an equipment item or a creature in a tank. It refers to the item by nID.
#include <cstdint>

class LocalData;

class Data_Aquarium_Node {
public:
    std::int64_t nID;     // nID of the placed item
    std::int64_t ItemID;  // the item's CreateTime when placed
    int nType;            // 0 equipment, 1 creature
    int nPrice;           // the item's nPrice when placed; costing does not read it
    int ItemType;         // the item's nType when placed

    Data_Aquarium_Node(std::int64_t id, std::int64_t itemid, int NodeType, int inItemType,
                       int nCost)
        : nID(id), ItemID(itemid), nType(NodeType), nPrice(nCost), ItemType(inItemType) {}

    // The current price of the placed item in the store's save record; 0 when the item is gone
    // or the kind is neither 0 nor 1.
    int GetCost() const;
    int GetCost(const LocalData& data) const;
};
