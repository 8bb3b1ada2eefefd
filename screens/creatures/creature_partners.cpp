/*
 * Finds the detail panel or the note editor of the screen asked for: the tank screen's by part
 * name, the creature screen's through its own getters.
 */
#include "screens/creatures/creature_partners.h"

#include "screens/creatures/ui_creature.h"
#include "screens/kit/panel_part.h"
#include "shell/navigation.h"

namespace creatures {

UI_Creature_info* InfoPanel(bool bShowInAquarium) {
    if (bShowInAquarium) return kit::PanelPart<UI_Creature_info>(enum_UI::UI_Aquarium, "UI_CreatureInfo");
    // Null when there is no such screen, so callers have to check.
    auto* screen = shell::Panel<UI_Creature>();
    return screen ? screen->UI_InfoUI() : nullptr;
}

UI_Creature_Note_edit* NoteEditor(bool bShowInAquarium) {
    if (bShowInAquarium)
        return kit::PanelPart<UI_Creature_Note_edit>(enum_UI::UI_Aquarium, "UI_CreatureNoteEdit");
    auto* screen = shell::Panel<UI_Creature>();
    return screen ? screen->UI_NodeEditUI() : nullptr;
}

}  // namespace creatures
