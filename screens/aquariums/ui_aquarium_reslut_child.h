#pragma once
// One row of the water-test list: the test's date, the days since, and a cell for each active
// parameter with its value or "-" and its marks against the tank's current limits. Pressing
// the row opens the test in the editor.
#include <QLabel>
#include <array>
#include <memory>

#include "records/data_aquarium.h"
#include "screens/aquariums/aquarium_view_child.h"
#include "screens/aquariums/tank_sheets.h"
#include "shell/ui_base.h"

class UI_Aquarium_Reslut_Child : public UI_Base {
    Q_OBJECT
public:
    Q_INVOKABLE explicit UI_Aquarium_Reslut_Child(QWidget* parent = nullptr);
    // The tank screen, given to the template row and taken over by every row made from it.
    TankSheets* Partners = nullptr;

    std::shared_ptr<Data_Aquarium> ChildData;
    std::shared_ptr<Data_CustomNode> NodeData;
    // The parameter cells, in display order.
    std::array<AquariumView_Child*, AquariumView_Child::kCells> ObjList{};
    QLabel* Text_Day = nullptr;
    QLabel* Text_Date = nullptr;

public slots:
    void OpenUI() override;
    void RefreshUI();
    void HideChild();
    void BtnEdit_CallBack();
};
