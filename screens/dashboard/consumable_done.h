#pragma once
// Done on a consumable, from its row in the list or on the dashboard: its interval starts again
// now, and the panel's undo line offers the way back.
#include <memory>

#include "records/data_consumables.h"
#include "screens/kit/undo_line.h"

namespace consumables {

void Done(const std::shared_ptr<Data_Consumables>& record, kit::UndoLine* line);

}  // namespace consumables
