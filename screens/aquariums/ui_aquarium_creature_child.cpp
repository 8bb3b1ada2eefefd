#include "screens/aquariums/ui_aquarium_creature_child.h"

#include "engine/bind.h"
#include "screens/kit/widgets.h"

UI_Aquarium_CreatureChild::UI_Aquarium_CreatureChild(QWidget* parent) : Creature_Child(parent) {
    REEF_VALUE(bShow, bShow);
    setObjectName(QStringLiteral("UI_Aquarium_CreatureChild"));
    toggle_ = aquariums::MakeStockToggle(this);
    REEF_FIELD(Obj_Show, toggle_.shown);
    REEF_FIELD(Obj_Hide, toggle_.hidden);
    REEF_CLICK(REEF_NAMED(Btn_Show, toggle_.takeOut), BtnShow_CallBack);
    REEF_CLICK(REEF_NAMED(Btn_Hide, toggle_.putIn), BtnHide_CallBack);
}

void UI_Aquarium_CreatureChild::OpenUI() {
    UI_Base::OpenUI();
    RefreshUI();
}

void UI_Aquarium_CreatureChild::RefreshUI() {
    Creature_Child::RefreshUI();
    if (ChildData) kit::ShowOnly(Obj_Icon, ChildData->nType);
    aquariums::ShowStockState(toggle_, bShow);
}

void UI_Aquarium_CreatureChild::BtnHide_CallBack() {
    if (!AquariumData || !ChildData) return;
    bShow = aquariums::Stock(*AquariumData, *ChildData, 1, true);
    aquariums::ShowStockState(toggle_, bShow);
}

void UI_Aquarium_CreatureChild::BtnShow_CallBack() {
    if (!AquariumData || !ChildData) return;
    bShow = aquariums::Stock(*AquariumData, *ChildData, 1, false);
    aquariums::ShowStockState(toggle_, bShow);
}
