#include "screens/dashboard/consumable_days.h"

#include <algorithm>
#include <limits>

#include "records/tick.h"

namespace consumables {

int DaysUsed(const Data_Consumables& c, std::int64_t now) { return DayCount(now, c.CreateTime); }

int DaysLeft(const Data_Consumables& c, std::int64_t now) {
    // Wide enough for any interval and any start date; kept within int for the labels.
    const std::int64_t left = static_cast<std::int64_t>(c.nWakeDay) - DaysUsed(c, now);
    return static_cast<int>(std::clamp<std::int64_t>(left, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

double BarValue(const Data_Consumables& c, std::int64_t now) {
    return static_cast<double>(DaysLeft(c, now)) / static_cast<double>(c.nWakeDay);
}

}  // namespace consumables
