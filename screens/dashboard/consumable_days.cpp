#include "screens/dashboard/consumable_days.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/tick.h"
#include "reminders/due_rules.h"

namespace consumables {

int DaysUsed(const Data_Consumables& c, std::int64_t now) { return DayCount(now, c.CreateTime); }

int DaysLeft(const Data_Consumables& c, std::int64_t now) {
    // Wide enough for any interval and any start date; kept within int for the labels.
    const std::int64_t left = reminders::DaysLeft(c.nWakeDay, c.CreateTime, now);
    return static_cast<int>(std::clamp<std::int64_t>(left, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

double BarValue(const Data_Consumables& c, std::int64_t now) {
    // Divided by the interval's size: a negative interval (typed as such, and kept) leaves
    // negative days and must show an empty bar, not a full one from two negatives.
    const double interval = static_cast<double>(c.nWakeDay);
    return static_cast<double>(DaysLeft(c, now)) / std::abs(interval);
}

}  // namespace consumables
