/*
 * Passes the edit click, with the item, its note and the screen flag, to the note editor in
 * Partners, or does nothing without one.
 */
#include "screens/equipment/equipment_info_child.h"

Equipment_Info_Child::Equipment_Info_Child(QWidget* parent) : kit::NoteRow(parent) {
    setObjectName(QStringLiteral("Equipment_Info_Child"));
}

void Equipment_Info_Child::BtnEdit_CallBack() {
    if (auto* form = Partners.noteEditor) form->Edit(ChildData, NoteData, bShowInAquarium);
}
