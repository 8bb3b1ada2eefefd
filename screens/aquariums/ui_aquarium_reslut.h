#pragma once
// A tank's water tests, newest first, one row a test, with the way to a new test and to the
// parameter set.
#include <QLabel>
#include <memory>
#include <vector>

#include "records/data_aquarium.h"
#include "screens/aquariums/tank_sheets.h"
#include "screens/aquariums/ui_aquarium_reslut_child.h"
#include "screens/kit/row_list.h"
#include "shell/ui_base.h"

class UI_Aquarium_Reslut : public UI_Base {
    Q_OBJECT
public:
    UI_Aquarium_Reslut(QWidget* parent, TankSheets& sheets);

    // Opens the list on a tank.
    void Open(std::shared_ptr<Data_Aquarium> tank);

    std::shared_ptr<Data_Aquarium> ChildData;
    UI_Aquarium_Reslut_Child* NodePre = nullptr;
    QLabel* Text_Name = nullptr;

    kit::RowList<UI_Aquarium_Reslut_Child>& List() { return list_; }

public slots:
    void OpenUI() override;
    void RefreshUI();
    void ClearList();
    UI_Aquarium_Reslut_Child* GetFreeChild();
    void BtnAdd_CallBack();
    void BtnChart_CallBack();
    void BtnSet_CallBack();
    void BtnClose_CallBack();

private:
    TankSheets& sheets_;
    void Build();

    kit::RowList<UI_Aquarium_Reslut_Child> list_;
    std::vector<std::shared_ptr<Data_CustomNode>> tests_;  // the rows' tests, in row order
};
