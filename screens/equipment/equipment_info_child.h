#pragma once
// One note in an equipment item's detail panel; its edit button opens the note editor of the
// same screen.
#include <memory>

#include "records/data_equipment.h"
#include "screens/equipment/equipment_partners.h"
#include "screens/kit/note_row.h"

class Equipment_Info_Child : public kit::NoteRow {
    Q_OBJECT
public:
    Q_INVOKABLE explicit Equipment_Info_Child(QWidget* parent = nullptr);
    equipment::Partners Partners;  // the panels it works with

    // The note's item.
    std::shared_ptr<Data_Equipment> ChildData;

public slots:
    void BtnEdit_CallBack() override;
};
