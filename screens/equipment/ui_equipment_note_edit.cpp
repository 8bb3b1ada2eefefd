/*
 * Connects the equipment note form to the date picker, which starts from the form's current date,
 * and to the detail panel, which is refreshed through DetailChanged on closing if one has joined.
 */
#include "screens/equipment/ui_equipment_note_edit.h"

#include "screens/pickers/ui_set_date_time.h"

UI_Equipment_Note_edit::UI_Equipment_Note_edit(QWidget* parent)
    : kit::NoteEditorOf<Data_Equipment>(parent, txt::Note_632) {
    setObjectName(QStringLiteral("Equipment_Note_edit"));
}

void UI_Equipment_Note_edit::BtnEditDate_CallBack() {
    UI_Set_Date_Time::Pick(this, GetCreateTime());
}

void UI_Equipment_Note_edit::BtnClose_CallBack() {
    if (DetailChanged) DetailChanged();
}
