#pragma once
// The equipment screen on the real store (item_screen_fixture.h), and items added to it.
#include <memory>
#include <string>

#include "core/tick.h"
#include "item_screen_fixture.h"
#include "screens/equipment/ui_equipment.h"

class EquipmentScreenTest : public ItemScreenTest<UI_Equipment> {
protected:
    // An item bought daysAgo days before now, sold soldAfter days after purchase (or not, for
    // a negative number), added through the store.
    std::shared_ptr<Data_Equipment> Add(const std::string& name, int daysAgo, int soldAfter = -1) {
        auto e = std::make_shared<Data_Equipment>();
        e->strName = name;
        e->CreateTime = clock_->LocalNow() - daysAgo * kTicksPerDay;
        if (soldAfter >= 0) {
            e->bSell = true;
            e->SellTime = e->CreateTime + soldAfter * kTicksPerDay;
            e->nSellPrice = 100;
        }
        DC().Add_EquipMent(e);
        return e;
    }
};
