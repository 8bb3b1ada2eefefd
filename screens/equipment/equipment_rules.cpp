/*
 * Decides which items pass the sale filter, and which filter follows the current one.
 */
#include "screens/equipment/equipment_rules.h"

namespace equipment {

bool FilterEquip(Type_EquipFilter filter, const Data_Equipment& In) {
    switch (filter) {
        case Type_EquipFilter::Type_All:
            return true;
        case Type_EquipFilter::Type_Selled:
            return In.bSell;
        case Type_EquipFilter::Type_NoSelled:
            return !In.bSell;
        default:
            return false;
    }
}

Type_EquipFilter NextFilter(Type_EquipFilter filter) {
    switch (filter) {
        case Type_EquipFilter::Type_All:
            return Type_EquipFilter::Type_Selled;
        case Type_EquipFilter::Type_Selled:
            return Type_EquipFilter::Type_NoSelled;
        default:
            // Type_NoSelled ends here and closes the cycle. An unknown value does too, so one
            // press leads from a filter that passes nothing to one that passes everything.
            return Type_EquipFilter::Type_All;
    }
}

}  // namespace equipment
