#pragma once
// A tank's overview: its name, capacity, stocking figures and cost, its latest water test
// against the tank's limits, the countdown to its next maintenance, and what is placed in it,
// creatures first, then equipment, latest purchase first. Every opening rebuilds it from the
// tank and tidies the stocking (placements of items that are gone drop out).
#include <QLabel>
#include <array>
#include <memory>
#include <vector>

#include "engine/controls.h"
#include "records/data_aquarium.h"
#include "screens/aquariums/aquarium_view_child.h"
#include "screens/aquariums/tank_sheets.h"
#include "screens/aquariums/ui_aquarium_view_node.h"
#include "screens/kit/row_list.h"
#include "screens/kit/undo_line.h"
#include "shell/ui_base.h"

class UI_Aquarium_View : public UI_Base {
    Q_OBJECT
public:
    UI_Aquarium_View(QWidget* parent, TankSheets& sheets);

    // Opens the overview on a tank.
    void Open(std::shared_ptr<Data_Aquarium> tank);

    std::shared_ptr<Data_Aquarium> ChildData;
    QLabel* Text_Name = nullptr;
    QLabel* Text_Capacity = nullptr;
    QLabel* Text_Creature = nullptr;
    QLabel* Text_Device = nullptr;
    QLabel* Text_Cost = nullptr;
    engine::ProgressFill* TimeBar = nullptr;
    QLabel* Text_MaintenanceDay = nullptr;
    // The parameter rows, in display order.
    std::array<AquariumView_Child*, AquariumView_Child::kCells> ChildList{};
    UI_Aquarium_View_Node* NodePre = nullptr;
    kit::UndoLine* Obj_Undo = nullptr;  // after the countdown's Done

    kit::RowList<UI_Aquarium_View_Node>& List() { return list_; }

public slots:
    void OpenUI() override;
    void CloseUI() override;
    void RefreshUI();
    void ClearList();
    UI_Aquarium_View_Node* GetFreeChild();
    void BtnClose_CallBack();
    void BtnResult_CallBack();
    void BtnSet_CallBack();
    void BtnMainTenance_CallBack();
    // Maintenance done now, as last time; a tank without an entry opens the log's editor.
    void BtnDone_CallBack();
    // Takes back the entry of the last Done.
    void BtnUndo_CallBack();

private:
    TankSheets& sheets_;
    void Build();
    // Opens the chart of this tank on the parameter at slot.
    void OpenChart(std::size_t slot);

    kit::RowList<UI_Aquarium_View_Node> list_;
    std::vector<Data_Aquarium_Node> shown_;  // the placements of the rows, in row order
    QWidget* daysBox_ = nullptr;
    QWidget* noTest_ = nullptr;
    QWidget* noParameter_ = nullptr;
};
