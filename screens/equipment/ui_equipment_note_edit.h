#pragma once
// The form that adds, changes or deletes one dated note of an equipment item. One instance
// belongs to the equipment screen, another to the tank screen; bShowInAquarium says whose
// detail panel the form refreshes when it closes.
#include "records/data_equipment.h"
#include "screens/kit/note_editor.h"

class UI_Equipment_Note_edit : public kit::NoteEditorOf<Data_Equipment> {
    Q_OBJECT
public:
    Q_INVOKABLE explicit UI_Equipment_Note_edit(QWidget* parent = nullptr);

public slots:
    void BtnEditDate_CallBack() override;
    void BtnClose_CallBack() override;

protected:
    void SaveOwner() const override;
};
