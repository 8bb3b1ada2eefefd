#include "screens/aquariums/maintenance_done.h"

#include "records/tick.h"
#include "reminders/done.h"
#include "screens/aquariums/ui_aquarium.h"
#include "screens/aquariums/ui_aquarium_view.h"
#include "screens/aquariums/ui_maintenance_list.h"
#include "shell/config.h"
#include "shell/navigation.h"

namespace aquariums {

bool DoneMaintenance(const std::shared_ptr<Data_Aquarium>& tank, kit::UndoLine* line) {
    if (!tank) return false;
    if (reminders::Undo undo = reminders::DoneMaintenance(tank, TickNow())) {
        if (line)
            line->Offer(
                Config::G().Localize("1308").replace("{0}", QString::fromStdString(tank->strName)),
                std::move(undo));
        return true;
    }
    // The log opens over the tank's overview, so that saving the entry and leaving the log come
    // back to the tank.
    auto* tanks = shell::Panel<UI_Aquarium>();
    if (!tanks || !tanks->UI_InfoUI() || !tanks->UI_Maintenance()) return false;
    if (tanks->UI_InfoUI()->ChildData != tank || tanks->UI_InfoUI()->isHidden())
        tanks->UI_InfoUI()->Open(tank);
    tanks->UI_Maintenance()->Open(tank);
    tanks->UI_Maintenance()->BtnAdd_CallBack();
    return false;
}

}  // namespace aquariums
