/*
 * Finds the detail panel or note editor that belongs to a screen, asking the tank screen for a
 * named part and the equipment screen through its accessors.
 */
#include "screens/equipment/equipment_partners.h"

#include "screens/equipment/ui_equipment.h"
#include "screens/kit/panel_part.h"
#include "shell/navigation.h"

namespace equipment {

UI_Equipment_info* InfoPanel(bool bShowInAquarium) {
    if (bShowInAquarium) return kit::PanelPart<UI_Equipment_info>(enum_UI::UI_Aquarium, "UI_EquipInfo");
    auto* screen = shell::Panel<UI_Equipment>();
    // Null when there is no equipment screen to ask, so callers have to check.
    return screen ? screen->UI_Info() : nullptr;
}

UI_Equipment_Note_edit* NoteEditor(bool bShowInAquarium) {
    if (bShowInAquarium)
        return kit::PanelPart<UI_Equipment_Note_edit>(enum_UI::UI_Aquarium, "UI_EquipmentNoteEdit");
    auto* screen = shell::Panel<UI_Equipment>();
    return screen ? screen->UI_NodeEdit() : nullptr;
}

}  // namespace equipment
