/*
 * Tries the logging first and lets the undo it returns choose the path: a set one goes to the undo
 * line, an empty one leads to the first-entry editor.
 */
#include "screens/aquariums/maintenance_done.h"

#include "core/tick.h"
#include "reminders/done.h"
#include "shell/config.h"

namespace aquariums {

bool DoneMaintenance(const std::shared_ptr<Data_Aquarium>& tank, kit::UndoLine* line,
                     TankSheets& sheets) {
    if (!tank) return false;
    if (reminders::Undo undo = reminders::DoneMaintenance(tank, TickNow())) {
        // The entry is already logged here, so a null line loses only the offer.
        if (line)
            line->Offer(Config::G()
                            .Localize(txt::MaintenanceDone_1308)
                            .replace("{0}", QString::fromStdString(tank->strName)),
                        std::move(undo));
        return true;
    }
    sheets.LogFirstMaintenance(tank);
    return false;
}

}  // namespace aquariums
