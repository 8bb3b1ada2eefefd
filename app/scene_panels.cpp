// The panels of the scene. One line a panel, in sibling order: a later sibling stands above
// the earlier ones, so the screens come first, then the bottom menu "UI_MainMenu", then the
// dialogs and pickers, and the start screen "GameStart" last, above everything.
//
//   Panel<UI_MainUI>(),                           // a registered panel, hidden at launch
//   OnFirstUse(Panel<UI_Creature>()),             // the same, made when first used
//   Panel<GameStart>("GameStart", true),          // another component, shown at launch
//
// A registered panel is named after its identifier (T::kId), the name under which the bottom
// menu registers it; the others are named here.
#include "app/scene.h"
#include "reminders/reminder_watch.h"
#include "screens/account/ui_community_cn.h"
#include "screens/account/ui_privacypolicy_cn.h"
#include "screens/account/ui_settings.h"
#include "screens/aquariums/ui_add_aquarium_list.h"
#include "screens/aquariums/ui_aquarium.h"
#include "screens/creatures/ui_creature.h"
#include "screens/creatures/ui_losses.h"
#include "screens/dashboard/ui_consumables.h"
#include "screens/dashboard/ui_main_ui.h"
#include "screens/equipment/ui_equipment.h"
#include "screens/pickers/ui_set_date_time.h"
#include "screens/pickers/ui_set_icon.h"
#include "screens/tools/ui_tools.h"
#include "shell/back_key_check.h"
#include "shell/game_start.h"
#include "shell/ui_main_menu.h"
#include "shell/ui_message.h"
#include "shell/ui_wait.h"

namespace app {

std::vector<PanelEntry> ScenePanels() {
    return {
        // Screens.
        OnFirstUse(Panel<UI_MainUI>()),
        OnFirstUse(Panel<UI_Consumables>()),
        OnFirstUse(Panel<UI_Losses>()),
        OnFirstUse(Panel<UI_Settings>()),
        OnFirstUse(Panel<UI_Tools>()),
        OnFirstUse(Panel<UI_Community_cn>()),
        OnFirstUse(Panel<UI_Equipment>()),
        OnFirstUse(Panel<UI_Creature>()),
        OnFirstUse(Panel<UI_Aquarium>()),
        OnFirstUse(Panel<UI_Add_Aquarium_list>()),

        // The bottom menu.
        OnFirstUse(Panel<UI_MainMenu>("UI_MainMenu")),

        // Dialogs and pickers.
        OnFirstUse(Panel<UI_Set_Date_Time>()),
        OnFirstUse(Panel<UI_Set_icon>()),
        // The consent panel covers the menu too; notices and the quit question stand above it.
        OnFirstUse(Panel<UI_privacypolicy_cn>()),
        Panel<UI_Message>(),
        Panel<UI_Wait>(),

        // The start screen, and the back-key check and the reminders that run every frame.
        Panel<GameStart>("GameStart", true),
        Panel<shell::BackKeyCheck>("BackKey", true),
        Panel<reminders::ReminderWatch>("Reminders", true),
    };
}

}  // namespace app
