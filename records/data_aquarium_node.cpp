/*
 * Prices a placement from the item's record at each call, so a later price change shows in the
 * tank's cost; without a record host the price is 0.
 */
#include "records/data_aquarium_node.h"

#include "records/local_data.h"
#include "records/record_host.h"

int Data_Aquarium_Node::GetCost() const {
    const RecordHost* host = GetRecordHost();
    return host ? GetCost(host->HostSaveData()) : 0;
}

int Data_Aquarium_Node::GetCost(const LocalData& data) const {
    if (nType == 1) {
        const auto creature = data.GetCreature(nID);
        return creature ? creature->nPrice : 0;
    }
    if (nType == 0) {
        const auto item = data.GetEquipMent(nID);
        return item ? item->nPrice : 0;
    }
    return 0;
}
