#include "screens/aquariums/ui_aquarium_equipment_child.h"

#include "engine/bind.h"

UI_Aquarium_EquipmentChild::UI_Aquarium_EquipmentChild(QWidget* parent) : Equipment_Child(parent) {
    REEF_VALUE(bShow, bShow);
    setObjectName(QStringLiteral("UI_Aquarium_EquipmentChild"));
    toggle_ = aquariums::MakeStockToggle(this);
    REEF_FIELD(Obj_Show, toggle_.shown);
    REEF_FIELD(Obj_Hide, toggle_.hidden);
    REEF_CLICK(REEF_NAMED(Btn_Show, toggle_.takeOut), BtnShow_CallBack);
    REEF_CLICK(REEF_NAMED(Btn_Hide, toggle_.putIn), BtnHide_CallBack);
}

void UI_Aquarium_EquipmentChild::OpenUI() {
    UI_Base::OpenUI();
    RefreshUI();
}

void UI_Aquarium_EquipmentChild::RefreshUI() {
    Equipment_Child::RefreshUI();
    aquariums::ShowStockState(toggle_, bShow);
}

void UI_Aquarium_EquipmentChild::BtnHide_CallBack() {
    if (!AquariumData || !ChildData) return;
    bShow = aquariums::Stock(*AquariumData, *ChildData, 0, true);
    aquariums::ShowStockState(toggle_, bShow);
}

void UI_Aquarium_EquipmentChild::BtnShow_CallBack() {
    if (!AquariumData || !ChildData) return;
    bShow = aquariums::Stock(*AquariumData, *ChildData, 0, false);
    aquariums::ShowStockState(toggle_, bShow);
}
