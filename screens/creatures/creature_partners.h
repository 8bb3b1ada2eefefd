#pragma once
// Where a creature detail panel, its note rows and its note editor find their partners: on
// the livestock screen, or, when they run inside the tank screen (bShowInAquarium), the tank
// screen's own instances, which it gives out as the properties UI_CreatureInfo and
// UI_CreatureNoteEdit. Null while the screen in question does not exist.
class UI_Creature_info;
class UI_Creature_Note_edit;

namespace creatures {

UI_Creature_info* InfoPanel(bool bShowInAquarium);
UI_Creature_Note_edit* NoteEditor(bool bShowInAquarium);

}  // namespace creatures
