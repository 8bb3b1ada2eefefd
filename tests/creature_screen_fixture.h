#pragma once
// The livestock screen on the real store (item_screen_fixture.h), and creatures added to it.
#include <memory>
#include <string>

#include "core/tick.h"
#include "item_screen_fixture.h"
#include "screens/creatures/ui_creature.h"

class CreatureScreenTest : public ItemScreenTest<UI_Creature> {
protected:
    std::int64_t Now() const { return clock_->LocalNow(); }

    // A creature bought daysAgo days before now, added through the store.
    std::shared_ptr<Data_Creature> Add(const std::string& name, int type, double daysAgo) {
        auto c = std::make_shared<Data_Creature>();
        c->strName = name;
        c->nType = type;
        c->CreateTime = Now() - static_cast<std::int64_t>(daysAgo * kTicksPerDay);
        DC().Add_Creature(c);
        return c;
    }
};
