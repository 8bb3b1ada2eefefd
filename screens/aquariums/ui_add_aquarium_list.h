#pragma once
// Stocking a tank: the whole livestock catalogue or the whole equipment catalogue, one tab at a
// time, each row with the button that puts the item into the tank or takes it out, written at
// once. Livestock passes the filter the livestock screen stores (so a filter set on either
// screen holds on both); equipment passes a sale filter of this panel's own, reset at every
// opening. A line under the rows says how many the filter hides.
#include <QCheckBox>
#include <QPushButton>
#include <array>
#include <memory>
#include <vector>

#include "records/data_aquarium.h"
#include "records/data_equipment.h"
#include "records/enums.h"
#include "screens/aquariums/tank_sheets.h"
#include "screens/aquariums/ui_aquarium_creature_child.h"
#include "screens/aquariums/ui_aquarium_equipment_child.h"
#include "screens/creatures/creature_filter_bar.h"
#include "screens/creatures/creature_rules.h"
#include "screens/kit/row_list.h"
#include "shell/enum_ui.h"
#include "shell/ui_base.h"

class UI_Add_Aquarium_list : public UI_Base {
    Q_OBJECT
public:
    static constexpr enum_UI kId = enum_UI::UI_Add_Aquarium_list;
    Q_INVOKABLE explicit UI_Add_Aquarium_list(QWidget* parent = nullptr);

    // Opens the panel on a tank.
    // Opens on a tank; closing goes back to the overview of the tank screen that opened it.
    void Open(std::shared_ptr<Data_Aquarium> tank, TankSheets* sheets = nullptr);

    std::shared_ptr<Data_Aquarium> ChildData;
    QWidget* CreatureBtnObj = nullptr;
    QWidget* CreatureListObj = nullptr;
    QWidget* EquipListObj = nullptr;
    UI_Aquarium_EquipmentChild* EquipPre = nullptr;
    UI_Aquarium_CreatureChild* CreaturePre = nullptr;
    QCheckBox* Toggle_Dead = nullptr;
    // The faces of the creature sale button, by nShow_Sell.
    std::array<QWidget*, 3> FilterObj{};
    // The faces of the equipment filter button, by EquipFilter.
    std::array<QWidget*, 3> EquipFilterObj{};

    int GetSelType() const { return nSelType; }
    int GetShowFish() const { return filter_.State().nShow_Fish; }
    int GetShowSell() const { return filter_.State().nShow_Sell; }
    int GetHideCnt() const { return nHideCnt; }

    // Does creature In pass the stored filter _list.
    static bool CheckIsShow(const std::vector<int>& _list, const Data_Creature& In);
    // Does equipment In pass the equipment filter.
    bool FilterEquip(const Data_Equipment& In) const;
    // Does the tank hold a placement of kind nType (1 creature, 0 equipment) of item Id.
    bool IsShow(int nType, std::int64_t Id) const;
    void InitBtnState(const std::vector<int>& _List);

    kit::RowList<UI_Aquarium_CreatureChild>& Creatures() { return creatureList_; }
    kit::RowList<UI_Aquarium_EquipmentChild>& Equipment() { return equipList_; }

public slots:
    void OpenUI() override;
    void RefershUI();
    void Refersh_Creature();
    void Refresh_Equipment();
    void BtnCreature_CallBack();
    void BtnEquip_CallBack();
    void Btn_Fish_CallBack();
    void Btn_shanhu_CallBack();
    void Btn_Other_CallBack();
    void Btn_Live_CallBack();
    void Btn_Sell_CallBack();
    void Btn_ShowAll_Creature();
    void Btn_FilterCall();
    void Btn_ShowAll_Equip();
    void ToggleDead_Change(bool bValue);
    void BtnClose_CallBack();
    void RefershStateBtn();
    void SetFilterBtn();
    void ClearCreatureList();
    void ClearEquipList();

private:
    TankSheets* sheets_ = nullptr;
    void Build();
    // The tab on show: its list's hidden-count line is the one the driver reads.
    void ShowTab(bool creaturesTab);

    int nSelType = 1;
    // The creature filter bar; it binds its faces (Obj_FishOn ..., FilterObj) for the driver.
    creatures::FilterControl filter_;
    Type_EquipFilter EquipFilter = Type_EquipFilter::Type_All;
    int nHideCnt = 0;

    QWidget* creatureContent_ = nullptr;
    QWidget* equipContent_ = nullptr;
    QWidget* equipBtnObj_ = nullptr;
    QWidget* creatureHidden_ = nullptr;
    QWidget* equipHidden_ = nullptr;
    kit::RowList<UI_Aquarium_CreatureChild> creatureList_;
    kit::RowList<UI_Aquarium_EquipmentChild> equipList_;
    std::vector<std::shared_ptr<Data_Creature>> creatures_;  // the creature rows, in order
    std::vector<std::shared_ptr<Data_Equipment>> items_;     // the equipment rows, in order
};
