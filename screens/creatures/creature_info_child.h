#pragma once
// One note in a creature's detail panel; its edit button opens the note editor of the same
// screen.
#include <memory>

#include "records/data_creature.h"
#include "screens/creatures/creature_partners.h"
#include "screens/kit/note_row.h"

class Creature_Info_Child : public kit::NoteRow {
    Q_OBJECT
public:
    Q_INVOKABLE explicit Creature_Info_Child(QWidget* parent = nullptr);
    creatures::Partners Partners;  // the panels it works with

    // The note's creature.
    std::shared_ptr<Data_Creature> ChildData;

public slots:
    void BtnEdit_CallBack() override;
};
