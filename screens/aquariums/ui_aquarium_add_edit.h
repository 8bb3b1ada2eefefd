#pragma once
// The tank editor: makes a tank, or changes or deletes one. The tank changes only on Save; the
// set-up date chosen in the picker is held in nCreateTime until then. The inputs keep their
// texts between openings, so a new tank starts from what was typed last.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "records/data_aquarium.h"
#include "screens/aquariums/tank_sheets.h"
#include "shell/ui_base.h"

class UI_Aquarium_Add_edit : public UI_Base {
    Q_OBJECT
public:
    UI_Aquarium_Add_edit(QWidget* parent, TankSheets& sheets);

    // Opens the editor on a stored tank, or on a new one.
    void Edit(std::shared_ptr<Data_Aquarium> tank);
    void CreateNew();

    bool bCreateNew = true;
    std::shared_ptr<Data_Aquarium> ChildData;
    QWidget* DelObj = nullptr;
    QLabel* Input_Date = nullptr;
    QLineEdit* Input_Name = nullptr;
    QLineEdit* Input_Acquired = nullptr;
    QLineEdit* Input_Price = nullptr;
    QLineEdit* Input_Capacity = nullptr;
    QComboBox* Input_Type = nullptr;

    qint64 GetCreateTime() const { return nCreateTime; }
    int GetSelType() const { return nSelType; }

public slots:
    void Type_DropDownListen(int Index);
    void OpenUI() override;
    // False, with a notice that says why, when the price is not a whole number.
    bool BtnSave_CallBack();
    void BtnClose_CallBack();
    void BtnDel_CallBack();
    void BtnEditDate_CallBack();
    void BtnOk_CallBack() override;
    void BtnCancel_CallBack() override;
    void SetDate(qint64 In) override;

private:
    TankSheets& sheets_;
    void Build();

    qint64 nCreateTime = 0;
    int nSelType = 0;
};
