#include "screens/creatures/creature_info_child.h"

#include "screens/creatures/creature_partners.h"
#include "screens/creatures/ui_creature_note_edit.h"

Creature_Info_Child::Creature_Info_Child(QWidget* parent) : kit::NoteRow(parent) {
    setObjectName(QStringLiteral("Creature_Info_Child"));
}

void Creature_Info_Child::BtnEdit_CallBack() {
    if (UI_Creature_Note_edit* form = creatures::NoteEditor(bShowInAquarium))
        form->Edit(ChildData, NoteData, bShowInAquarium);
}
