// The equipment list's sale filter as a table.
#include "screens/equipment/equipment_rules.h"

#include <gtest/gtest.h>

using equipment::FilterEquip;
using equipment::NextFilter;
using F = Type_EquipFilter;

// Runs one sold and one unsold item through FilterEquip for each filter value, then steps
// NextFilter through its cycle. The value max passes neither item, and the cycle leaves it out:
// after Type_NoSelled comes Type_All again.
TEST(EquipmentFilterTest, EachFilterPassesItsItemsAndTheButtonCycles) {
    Data_Equipment sold;
    sold.bSell = true;
    const Data_Equipment unsold;
    struct Case {
        F filter;
        bool sold, unsold;
    };
    for (const Case& c : {Case{F::Type_All, true, true}, Case{F::Type_Selled, true, false},
                          Case{F::Type_NoSelled, false, true}, Case{F::max, false, false}}) {
        EXPECT_EQ(FilterEquip(c.filter, sold), c.sold) << static_cast<int>(c.filter);
        EXPECT_EQ(FilterEquip(c.filter, unsold), c.unsold) << static_cast<int>(c.filter);
    }
    // Three steps lead back to the start, so repeated presses reach each real filter.
    EXPECT_EQ(NextFilter(F::Type_All), F::Type_Selled);
    EXPECT_EQ(NextFilter(F::Type_Selled), F::Type_NoSelled);
    EXPECT_EQ(NextFilter(F::Type_NoSelled), F::Type_All);
}
