#pragma once
// Where an equipment detail panel, its note rows and its note editor find their partners: on
// the equipment screen, or, when they run inside the tank screen (bShowInAquarium), the tank
// screen's own instances, which it gives out as the properties UI_EquipInfo and
// UI_EquipmentNoteEdit. Null while the screen in question does not exist.
class UI_Equipment_info;
class UI_Equipment_Note_edit;

namespace equipment {

UI_Equipment_info* InfoPanel(bool bShowInAquarium);
UI_Equipment_Note_edit* NoteEditor(bool bShowInAquarium);

}  // namespace equipment
