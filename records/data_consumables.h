#pragma once
// A consumable with a reminder interval.
#include <cstdint>
#include <string>

#include "core/tick.h"

class Data_Consumables {
public:
    std::int64_t nID = TickNow();
    std::int64_t CreateTime = TickNow();  // start of the current interval; a second reading
    std::string strName;
    std::string strHeight;
    std::string strNote;
    int nWakeDay = 7;
};
