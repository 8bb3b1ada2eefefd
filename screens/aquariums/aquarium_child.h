#pragma once
// One row of the tank list: a tank's name, capacity, what is placed in it, its cost and age,
// its numbers of water tests and maintenance entries and the countdown to its next
// maintenance; or, as the list's last row, the row that creates a tank.
#include <QLabel>
#include <memory>

#include "engine/controls.h"
#include "records/data_aquarium.h"
#include "screens/aquariums/tank_sheets.h"
#include "shell/ui_base.h"

class Aquarium_Child : public UI_Base {
    Q_OBJECT
public:
    Q_INVOKABLE explicit Aquarium_Child(QWidget* parent = nullptr);
    // The tank screen, given to the template row and taken over by every row made from it.
    TankSheets* Partners = nullptr;

    engine::ProgressFill* TimeBar = nullptr;
    QLabel* Text_MaintenanceDay = nullptr;
    std::shared_ptr<Data_Aquarium> ChildData;
    QLabel* Text_Name = nullptr;
    QLabel* Text_Capacity = nullptr;
    QLabel* Text_Creature = nullptr;
    QLabel* Text_Device = nullptr;
    QLabel* Text_Cost = nullptr;
    QLabel* Text_Day = nullptr;
    QLabel* Text_Amount = nullptr;
    QLabel* Text_Maintenance = nullptr;
    bool bCreateNew = false;
    QWidget* ShowObj = nullptr;  // the tank's content; pressing it opens the tank
    QWidget* AddObj = nullptr;   // the create row's content; pressing it makes a tank

public slots:
    void OpenUI() override;
    void RefreshUI();
    void BtnView_CallBack();
    void BtnCreate_CallBack();
    // Maintenance done now, as last time; the tank list offers Undo.
    void BtnDone_CallBack();

private:
    QWidget* daysBox_ = nullptr;
};
