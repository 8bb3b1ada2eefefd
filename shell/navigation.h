#pragma once
// Going from panel to panel: the panels that the menu's registry holds, by identifier. Every
// screen goes through these, so "the registry may not exist yet" is checked in one place.
#include "shell/enum_ui.h"
#include "shell/ui_base.h"

namespace shell {

// The panel registered under id, or null while there is no registry or no such panel.
UI_Base* Panel(enum_UI id);

// The registered panel of class T (T::kId names its identifier), or null.
template <class T>
T* Panel() {
    return qobject_cast<T*>(Panel(T::kId));
}

// Opens the panel registered under id and returns it; null, with nothing opened, when there
// is none.
UI_Base* Open(enum_UI id);

// Renews the bottom menu's section buttons (after a language change); nothing without a menu.
void RefreshMenu();

}  // namespace shell
