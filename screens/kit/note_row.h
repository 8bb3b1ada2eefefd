#pragma once
// One dated note in a detail panel's list: its date, how many days ago that was, its text and
// an edit button. The creature and equipment note rows derive from it and say where the edit
// button leads.
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "records/data_note.h"
#include "shell/ui_base.h"

namespace kit {

class NoteRow : public UI_Base {
    Q_OBJECT
public:
    Q_INVOKABLE explicit NoteRow(QWidget* parent = nullptr);

    std::shared_ptr<Data_Note> NoteData;
    // Copied from the detail panel: which screen's note editor the edit button opens.
    bool bShowInAquarium = false;
    QLabel* Text_Info = nullptr;
    QLabel* Text_Day = nullptr;
    QLabel* Text_Date = nullptr;
    QPushButton* EditObj = nullptr;

public slots:
    void OpenUI() override;
    void RefreshUI();
    virtual void BtnEdit_CallBack();
};

}  // namespace kit
