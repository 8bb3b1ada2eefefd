#pragma once
// The form that adds, changes or deletes one dated note of a creature. One instance belongs to
// the livestock screen, another to the tank screen; bShowInAquarium says whose detail panel
// the form refreshes when it closes.
#include <memory>

#include "records/data_creature.h"
#include "screens/kit/note_editor.h"

class UI_Creature_Note_edit : public kit::NoteEditor {
    Q_OBJECT
public:
    Q_INVOKABLE explicit UI_Creature_Note_edit(QWidget* parent = nullptr);

    // Opens the form on a new note of creature, or on one of its notes.
    void CreateNew(std::shared_ptr<Data_Creature> creature, bool inAquarium);
    void Edit(std::shared_ptr<Data_Creature> creature, std::shared_ptr<Data_Note> note,
              bool inAquarium);

    std::shared_ptr<Data_Creature> ChildData;

public slots:
    void BtnEditDate_CallBack() override;
    void BtnClose_CallBack() override;

protected:
    NoteList* Notes() const override;
    QString OwnerName() const override;
};
