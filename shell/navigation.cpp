/*
 * Finds panels through the menu's static instance on each call, so no panel pointer is kept here
 * between calls.
 */
#include "shell/navigation.h"

#include "shell/ui_main_menu.h"

namespace shell {

UI_Base* Panel(enum_UI id) {
    return UI_MainMenu::instance ? UI_MainMenu::instance->GetUI(id) : nullptr;
}

UI_Base* Open(enum_UI id) {
    UI_Base* panel = Panel(id);
    if (panel) panel->OpenUI();
    return panel;
}

void RefreshMenu() {
    if (UI_MainMenu::instance) UI_MainMenu::instance->RefreshBtnState();
}

}  // namespace shell
