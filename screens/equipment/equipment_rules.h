#pragma once
// The equipment list's sale filter, in plain C++: which items pass it and how its button
// steps. The filter lives only in the screen: every opening starts at every item.
#include "records/data_equipment.h"
#include "records/enums.h"

namespace equipment {

// Type_All passes every item, Type_Selled the sold ones, Type_NoSelled the unsold ones; any
// other value passes none.
bool FilterEquip(Type_EquipFilter filter, const Data_Equipment& In);
// All, sold, unsold, all.
Type_EquipFilter NextFilter(Type_EquipFilter filter);

}  // namespace equipment
