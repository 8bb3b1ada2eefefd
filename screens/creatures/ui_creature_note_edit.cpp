#include "screens/creatures/ui_creature_note_edit.h"

#include "screens/creatures/creature_partners.h"
#include "screens/creatures/ui_creature_info.h"
#include "screens/pickers/ui_set_date_time.h"

UI_Creature_Note_edit::UI_Creature_Note_edit(QWidget* parent) : kit::NoteEditor(parent, "632") {
    setObjectName(QStringLiteral("Creature_Note_edit"));
}

void UI_Creature_Note_edit::CreateNew(std::shared_ptr<Data_Creature> creature, bool inAquarium) {
    ChildData = std::move(creature);
    bCreateNew = true;
    bShowInAquarium = inAquarium;
    OpenUI();
}

void UI_Creature_Note_edit::Edit(std::shared_ptr<Data_Creature> creature,
                                 std::shared_ptr<Data_Note> note, bool inAquarium) {
    ChildData = std::move(creature);
    NoteData = std::move(note);
    bCreateNew = false;
    bShowInAquarium = inAquarium;
    OpenUI();
}

void UI_Creature_Note_edit::BtnEditDate_CallBack() { UI_Set_Date_Time::Pick(this, GetCreateTime()); }

void UI_Creature_Note_edit::BtnClose_CallBack() {
    if (UI_Creature_info* info = creatures::InfoPanel(bShowInAquarium)) info->RefreshUI();
}

NoteList* UI_Creature_Note_edit::Notes() const { return ChildData ? &ChildData->NotesList : nullptr; }

QString UI_Creature_Note_edit::OwnerName() const {
    return ChildData ? QString::fromStdString(ChildData->strName) : QString();
}
