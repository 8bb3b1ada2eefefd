#pragma once
// How far a consumable is into its reminder interval. One place for the dashboard's reminder
// rows and the consumables list.
#include <cstdint>

#include "records/data_consumables.h"

namespace consumables {

// Whole days from the start of the interval to now.
int DaysUsed(const Data_Consumables& c, std::int64_t now);
// Days before the interval runs out; negative when overdue.
int DaysLeft(const Data_Consumables& c, std::int64_t now);
// Days left over the interval, unclamped (the fill clamps it). A 0-day interval gives no
// number on its start day (0/0) and minus infinity later: both show an empty bar, it is due.
double BarValue(const Data_Consumables& c, std::int64_t now);

}  // namespace consumables
