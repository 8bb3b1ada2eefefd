/*
 * A note row whose edit button passes creature, note and tank flag to the note editor, if given.
 */
#include "screens/creatures/creature_info_child.h"

Creature_Info_Child::Creature_Info_Child(QWidget* parent) : kit::NoteRow(parent) {
    setObjectName(QStringLiteral("Creature_Info_Child"));
}

void Creature_Info_Child::BtnEdit_CallBack() {
    if (auto* form = Partners.noteEditor) form->Edit(ChildData, NoteData, bShowInAquarium);
}
