/*
 * Lists the losses and leads from a row to the creature's detail panel. RefreshUI rebuilds rows_
 * from the save data, and the list fills its rows from there by index. CloseUI only empties the
 * screen; where to go next is up to BtnClose_CallBack or OpenCreature.
 */
#include "screens/creatures/ui_losses.h"

#include "engine/bind.h"
#include "screens/creatures/ui_creature.h"
#include "screens/creatures/ui_creature_info.h"
#include "screens/kit/list_screen.h"
#include "screens/kit/widgets.h"
#include "shell/navigation.h"
#include "store/data_center.h"

UI_Losses::UI_Losses(QWidget* parent) : UI_Base(parent) {
    setObjectName(NameOf(kId));
    Build();
    list_.BindLists(this);
}

void UI_Losses::Build() {
    kit::MakeScreen(this);
    kit::ListScreen screen(this, txt::Losses_1222);
    REEF_CLICK(REEF_NAMED(Btn_Close, screen.header.close), BtnClose_CallBack);
    auto* area = REEF_NAMED(Loss_list, screen.List(this, txt::NoLosses_1223));
    area->SetHeader(kit::Caption(area->Content(), txt::ReadingsOutsideTheLimits_1225, "hint"));
    REEF_FIELD(ChildPre, list_.MakeTemplate(area));
    ChildPre->Partners = [this](const std::shared_ptr<Data_Creature>& creature) {
        OpenCreature(creature);
    };
}

void UI_Losses::OpenUI() {
    UI_Base::OpenUI();
    raise();
    RefreshUI();
}

void UI_Losses::CloseUI() {
    UI_Base::CloseUI();
    rows_.clear();
    list_.Clear();
}

void UI_Losses::RefreshUI() {
    // Assigned before Refresh, whose callbacks index rows_. It is a member because the callbacks
    // may run again when rows are filled while scrolling.
    rows_ = losses::LossRows(Data_Center::Instance().GetSaveData());
    list_.Refresh(
        static_cast<int>(rows_.size()),
        [this](Loss_Child* row, int i) { row->ChildData = rows_[static_cast<std::size_t>(i)]; },
        [this](int i) { return rows_[static_cast<std::size_t>(i)].creature->nID; });
}

void UI_Losses::OpenCreature(const std::shared_ptr<Data_Creature>& creature) {
    // The livestock screen's detail panel, with its notes, in the livestock section.
    auto* screen = shell::Panel<UI_Creature>();
    // Checked before anything closes, so without a livestock screen the losses stay open.
    if (!screen) return;
    // CloseUI and not BtnClose_CallBack, which would open the dashboard again.
    CloseUI();
    if (UI_Base* dashboard = shell::Panel(enum_UI::UI_main)) dashboard->CloseUI();
    screen->OpenUI();
    // The detail panel belongs to the livestock screen, so that screen opens first; false marks it
    // as not the tank screen's.
    screen->UI_InfoUI()->Open(creature, false);
}

void UI_Losses::BtnClose_CallBack() {
    CloseUI();
    shell::Open(enum_UI::UI_main);
}
