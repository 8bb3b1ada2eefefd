#pragma once
// Done on a tank's maintenance countdown, from the overview or the tank's row: the maintenance is
// logged as done now, as the newest entry was, and the panel's undo line offers the way back. A
// tank without an entry has nothing to repeat: its log opens with a new entry instead.
#include <memory>

#include "records/data_aquarium.h"
#include "screens/aquariums/tank_sheets.h"
#include "screens/kit/undo_line.h"

namespace aquariums {

// True when the entry was logged; false when the editor opened instead, through sheets.
bool DoneMaintenance(const std::shared_ptr<Data_Aquarium>& tank, kit::UndoLine* line,
                     TankSheets& sheets);

}  // namespace aquariums
