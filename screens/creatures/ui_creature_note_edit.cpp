/*
 * Opens the date picker at the note's own time and, on closing, calls DetailChanged, which a
 * detail panel sets when it joins this form.
 */
#include "screens/creatures/ui_creature_note_edit.h"

#include "screens/pickers/ui_set_date_time.h"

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
