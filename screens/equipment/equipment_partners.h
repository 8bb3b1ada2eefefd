#pragma once
// The panels that a equipment item's list row, detail panel and note rows work with: those of the
// screen that made them. The equipment screen gives its editor, detail panel and note editor;
// the tank screen gives its own detail panel and note editor, and no editor. The detail panel
// is given them when it is made (UI_Equipment_info::Join), a list row takes its template's, a
// note row is given them with its note.
#include "records/data_equipment.h"
#include "screens/kit/note_editor.h"

class UI_Equipment_Add_edit;
class UI_Equipment_info;

namespace equipment {

struct Partners {
    UI_Equipment_Add_edit* editor = nullptr;
    UI_Equipment_info* info = nullptr;
    kit::NoteEditorOf<Data_Equipment>* noteEditor = nullptr;
};

}  // namespace equipment
