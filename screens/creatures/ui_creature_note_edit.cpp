#include "screens/creatures/ui_creature_note_edit.h"

#include "screens/pickers/ui_set_date_time.h"
#include "store/data_center.h"

UI_Creature_Note_edit::UI_Creature_Note_edit(QWidget* parent)
    : kit::NoteEditorOf<Data_Creature>(parent, txt::Note_632) {
    setObjectName(QStringLiteral("Creature_Note_edit"));
}

void UI_Creature_Note_edit::BtnEditDate_CallBack() {
    UI_Set_Date_Time::Pick(this, GetCreateTime());
}

void UI_Creature_Note_edit::BtnClose_CallBack() {
    if (DetailChanged) DetailChanged();
}

void UI_Creature_Note_edit::SaveOwner() const {
    if (ChildData) Data_Center::Instance().SaveChanged(*ChildData);
}
