#pragma once
// One maintenance log entry of a tank.
#include <cstdint>
#include <string>

#include "core/tick.h"

class Data_Aquarium_Maintenance {
public:
    std::int64_t nID = TickNow();
    std::int64_t CreateTime = TickNow();  // a second reading of the clock
    int nPercent = 20;
    std::string strClean = "Clean";
    std::string strMedicineName = "Medicine Name";
    std::string strCnt = "10ml";
    bool bChangeWater = true;
    bool bClean = true;
    bool bMedicineOn = true;
    int nWakeDay = 7;
    std::string strNote;
    bool bShowNote = false;
};
