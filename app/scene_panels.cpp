// The panels of the scene. One line a panel, in sibling order: a later sibling stands above
// the earlier ones, so the screens come first, then the bottom menu "UI_MainMenu", then the
// dialogs and pickers, and the start screen "GameStart" last, above everything.
//
//   Panel<UI_Creature>("UI_Creature"),            // hidden at launch
//   Panel<GameStart>("GameStart", true),          // shown at launch
//
// The name is the object's name under "Main Camera/Canvas"; the bottom menu registers the
// panels under it by that name.
#include "app/scene.h"

namespace app {

std::vector<PanelEntry> ScenePanels() {
    return {
        // Screens.

        // The bottom menu.

        // Dialogs and pickers.

        // The start screen.
    };
}

}  // namespace app
