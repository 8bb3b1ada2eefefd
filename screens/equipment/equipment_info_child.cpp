#include "screens/equipment/equipment_info_child.h"

#include "screens/equipment/equipment_partners.h"
#include "screens/equipment/ui_equipment_note_edit.h"

Equipment_Info_Child::Equipment_Info_Child(QWidget* parent) : kit::NoteRow(parent) {
    setObjectName(QStringLiteral("Equipment_Info_Child"));
}

void Equipment_Info_Child::BtnEdit_CallBack() {
    if (UI_Equipment_Note_edit* form = equipment::NoteEditor(bShowInAquarium))
        form->Edit(ChildData, NoteData, bShowInAquarium);
}
