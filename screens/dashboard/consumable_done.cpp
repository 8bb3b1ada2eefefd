/*
 * Restarts a consumable's interval at the current tick and passes the undo to the caller's line.
 */
#include "screens/dashboard/consumable_done.h"

#include "core/tick.h"
#include "reminders/done.h"
#include "shell/config.h"

namespace consumables {

void Done(const std::shared_ptr<Data_Consumables>& record, kit::UndoLine* line) {
    if (!record) return;
    reminders::Undo undo = reminders::DoneConsumable(record, TickNow());
    // Without a line the interval still restarts, but the undo is dropped.
    if (line)
        line->Offer(Config::G()
                        .Localize(txt::Done_1306)
                        .replace("{0}", QString::fromStdString(record->strName)),
                    std::move(undo));
}

}  // namespace consumables
