#pragma once
// A tank's maintenance log, newest first, one row an entry, with the way to a new entry.
#include <QLabel>
#include <memory>
#include <vector>

#include "records/data_aquarium.h"
#include "screens/aquariums/maintenance_child.h"
#include "screens/aquariums/tank_sheets.h"
#include "screens/kit/row_list.h"
#include "shell/ui_base.h"

class UI_Maintenance_list : public UI_Base {
    Q_OBJECT
public:
    UI_Maintenance_list(QWidget* parent, TankSheets& sheets);

    // Opens the log of a tank.
    void Open(std::shared_ptr<Data_Aquarium> tank);

    std::shared_ptr<Data_Aquarium> ChildData;
    QLabel* Text_Name = nullptr;
    Maintenance_Child* NodePre = nullptr;

    kit::RowList<Maintenance_Child>& List() { return list_; }

public slots:
    void OpenUI() override;
    void RefreshUI();
    void ClearList();
    Maintenance_Child* GetFreeChild();
    void BtnAdd_CallBack();
    void BtnClose_CallBack();

private:
    TankSheets& sheets_;
    void Build();

    kit::RowList<Maintenance_Child> list_;
    std::vector<std::shared_ptr<Data_Aquarium_Maintenance>> entries_;  // in row order
};
