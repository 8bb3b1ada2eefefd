#pragma once
// The tank screen: one row for every tank, oldest first, and a last row that makes a tank. It
// owns the panels that work on one tank (its editor, overview, water tests, parameter set and
// maintenance log, and its own detail panels and note editors of the livestock and equipment
// placed in it), which reach one another through it.
#include <QWidget>
#include <memory>
#include <vector>

#include "screens/aquariums/aquarium_child.h"
#include "screens/aquariums/tank_sheets.h"
#include "screens/kit/row_list.h"
#include "screens/kit/undo_line.h"
#include "shell/enum_ui.h"
#include "shell/ui_base.h"

class UI_Aquarium_Add_edit;
class UI_Aquarium_View;
class UI_Aquarium_Reslut;
class UI_Aquarium_Reslut_Set;
class UI_Aquarium_Reslut_AddEdit;
class UI_Aquarium_Chart;
class UI_Maintenance_list;
class UI_Maintenance_add_edit;
class UI_Creature_info;
class UI_Equipment_info;
class UI_Equipment_Note_edit;
class UI_Creature_Note_edit;

class UI_Aquarium : public UI_Base, public TankSheets {
    Q_OBJECT
public:
    static constexpr enum_UI kId = enum_UI::UI_Aquarium;
    Q_INVOKABLE explicit UI_Aquarium(QWidget* parent = nullptr);

    Aquarium_Child* ChildPre = nullptr;
    QWidget* BaseList = nullptr;
    kit::UndoLine* Obj_Undo = nullptr;  // after a row's Done

    // The sub-panels.
    UI_Aquarium_Add_edit* UI_AddEditUI() const { return _addeditUI; }
    UI_Aquarium_View* UI_InfoUI() const { return _infoUI; }
    UI_Aquarium_Reslut* UI_ResultList() const { return _resultList; }
    UI_Aquarium_Reslut_Set* UI_SetList() const { return _resultset; }
    UI_Aquarium_Reslut_AddEdit* UI_ResultEdit() const { return _resultedit; }
    UI_Aquarium_Chart* UI_Chart() const { return _chartUI; }
    UI_Maintenance_list* UI_Maintenance() const { return _Maintenance_List; }
    UI_Maintenance_add_edit* UI_MaintenanceEdit() const { return _MaintenanceEdit_List; }
    UI_Equipment_info* UI_EquipInfo() const { return _EquipInfo; }
    UI_Creature_info* UI_CreatureInfo() const { return _CreatureInfo; }
    UI_Equipment_Note_edit* UI_EquipmentNoteEdit() const { return _EquipmentNote_Edit; }
    UI_Creature_Note_edit* UI_CreatureNoteEdit() const { return _CreatureNoteEdit; }

    kit::RowList<Aquarium_Child>& List() { return list_; }

    // What its panels ask of it.
    void BackToList() override;
    void CreateTank() override;
    void EditTank(const Tank& tank) override;
    void OpenOverview(const Tank& tank) override;
    void BackToOverview() override;
    void CloseOverview() override;
    void OpenResults(const Tank& tank) override;
    void BackToResults() override;
    void NewResult(const Tank& tank) override;
    void EditResult(const Tank& tank, const std::shared_ptr<Data_CustomNode>& test) override;
    void OpenParameterSet(const Tank& tank) override;
    void OpenChart(const Tank& tank, std::optional<std::size_t> slot) override;
    void OpenMaintenance(const Tank& tank) override;
    void BackToMaintenance() override;
    void NewMaintenance(const Tank& tank) override;
    void EditMaintenance(const Tank& tank,
                         const std::shared_ptr<Data_Aquarium_Maintenance>& entry) override;
    void LogFirstMaintenance(const Tank& tank) override;
    void DoneFromList(const Tank& tank) override;
    void OpenCreature(const std::shared_ptr<Data_Creature>& creature) override;
    void OpenEquipment(const std::shared_ptr<Data_Equipment>& item) override;

public slots:
    void OpenUI() override;
    void CloseUI() override;
    void RefreshUI();
    void ClearList();
    Aquarium_Child* GetFreeChild();
    void BtnClose_CallBack();
    // Takes back the maintenance entry of the last Done.
    void BtnUndo_CallBack();

private:
    void Build();
    UI_Aquarium_Add_edit* _addeditUI = nullptr;
    UI_Aquarium_View* _infoUI = nullptr;
    UI_Aquarium_Reslut* _resultList = nullptr;
    UI_Aquarium_Reslut_Set* _resultset = nullptr;
    UI_Aquarium_Reslut_AddEdit* _resultedit = nullptr;
    UI_Aquarium_Chart* _chartUI = nullptr;
    UI_Maintenance_list* _Maintenance_List = nullptr;
    UI_Maintenance_add_edit* _MaintenanceEdit_List = nullptr;
    UI_Equipment_info* _EquipInfo = nullptr;
    UI_Creature_info* _CreatureInfo = nullptr;
    UI_Equipment_Note_edit* _EquipmentNote_Edit = nullptr;
    UI_Creature_Note_edit* _CreatureNoteEdit = nullptr;

    kit::RowList<Aquarium_Child> list_;
    std::vector<std::shared_ptr<Data_Aquarium>> tanks_;  // the rows' tanks, in row order
};
