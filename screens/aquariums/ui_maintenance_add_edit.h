#pragma once
// The maintenance editor: the date, the water change with its share, the cleaning, the
// medicine with its amount, the interval to the next maintenance and a note; Save, and delete
// of an existing entry. The entry changes only on Save; the inputs and toggles keep what they
// held between openings, so a new entry starts from the last one (interval 7, no note). An
// interval that is not a whole number of days (0 or more) stops the Save: the input takes the
// entry's interval again and the editor says why.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "records/data_aquarium.h"
#include "screens/aquariums/dated_editor.h"

class UI_Maintenance_add_edit : public DatedEditor {
    Q_OBJECT
public:
    UI_Maintenance_add_edit(QWidget* parent, TankSheets& sheets);

    // Opens the editor on a stored entry of the tank, or on a new one.
    void Edit(std::shared_ptr<Data_Aquarium> tank,
              std::shared_ptr<Data_Aquarium_Maintenance> entry);
    void CreateNew(std::shared_ptr<Data_Aquarium> tank);

    std::shared_ptr<Data_Aquarium_Maintenance> NoteData;
    QLabel* Text_Date = nullptr;
    QLineEdit* Input_Water = nullptr;
    QLineEdit* Input_Clean = nullptr;
    QLineEdit* Input_MedicineName = nullptr;
    QLineEdit* Input_MedicineCnt = nullptr;
    QLineEdit* Input_Day = nullptr;
    QLineEdit* Input_Note = nullptr;
    QCheckBox* Toggle_Percent = nullptr;
    QCheckBox* Toggle_Clear = nullptr;
    QCheckBox* Toggle_Medicine = nullptr;
    QCheckBox* Toggle_Note = nullptr;

public slots:
    void RefreshUI() override;
    // False, with the reason under the interval, when the interval is not a whole number of
    // days.
    bool BtnSave_CallBack() override;
    void BtnClose_CallBack() override;
    void BtnOk_CallBack() override;

private:
    void Build();

    QLabel* intervalNotice_ = nullptr;
};
