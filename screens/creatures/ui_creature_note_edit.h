#pragma once
// The form that adds, changes or deletes one dated note of a creature. One instance belongs to
// the livestock screen, another to the tank screen; bShowInAquarium says whose detail panel
// the form refreshes when it closes.
#include "records/data_creature.h"
#include "screens/kit/note_editor.h"

class UI_Creature_Note_edit : public kit::NoteEditorOf<Data_Creature> {
    Q_OBJECT
public:
    Q_INVOKABLE explicit UI_Creature_Note_edit(QWidget* parent = nullptr);

public slots:
    void BtnEditDate_CallBack() override;
    void BtnClose_CallBack() override;

protected:
    void SaveOwner() const override;
};
