#pragma once
// The panels that a creature's list row, detail panel and note rows work with: those of the
// screen that made them. The livestock screen gives its editor, detail panel and note editor;
// the tank screen gives its own detail panel and note editor, and no editor. The detail panel
// is given them when it is made (UI_Creature_info::Join), a list row takes its template's, a
// note row is given them with its note.
#include "records/data_creature.h"
#include "screens/kit/note_editor.h"

class UI_Creature_Add_edit;
class UI_Creature_info;

namespace creatures {

struct Partners {
    UI_Creature_Add_edit* editor = nullptr;
    UI_Creature_info* info = nullptr;
    kit::NoteEditorOf<Data_Creature>* noteEditor = nullptr;
};

}  // namespace creatures
