#pragma once
// The parameter set: the app's default set of water parameters (name, upper and lower limit,
// on or off), shown for editing; Save makes it the default set and gives this tank a copy of
// it. A limit that is not a number stops the Save, and its input is marked.
#include <QCheckBox>
#include <QLineEdit>
#include <array>
#include <memory>

#include "engine/behaviour.h"
#include "records/data_aquarium.h"
#include "screens/aquariums/aquarium_view_child.h"
#include "screens/aquariums/tank_sheets.h"
#include "shell/ui_base.h"

// One parameter row of the set: its name, its limits and whether tests record it.
class Data_Aquarium_Set : public engine::Behaviour {
    Q_OBJECT
public:
    explicit Data_Aquarium_Set(QWidget* parent = nullptr);

    QLineEdit* Input_Name = nullptr;
    QLineEdit* Input_Up = nullptr;
    QLineEdit* Input_Down = nullptr;
    QCheckBox* Toggle_On = nullptr;
};

class UI_Aquarium_Reslut_Set : public UI_Base {
    Q_OBJECT
public:
    UI_Aquarium_Reslut_Set(QWidget* parent, TankSheets& sheets);

    // Opens the set for a tank, whose own set a Save writes.
    void Open(std::shared_ptr<Data_Aquarium> tank);

    std::shared_ptr<Data_Aquarium> ChildData;
    // The parameter rows, one for each slot of a test.
    std::array<Data_Aquarium_Set*, AquariumView_Child::kCells> UIList{};

public slots:
    void OpenUI() override;
    void RefreshUI();
    // False when a limit is not a number: nothing is stored.
    bool BtnSave_CallBack();
    void BtnClose_CallBack();

private:
    TankSheets& sheets_;
    void Build();
};
