/*
 * Lists a tank's maintenance entries under the tank's name. Open stores the tank and runs through
 * OpenUI to RefreshUI, which takes the entries over and has the row list fill a Maintenance_Child
 * for each. Adding an entry and going back to the overview are both left to TankSheets.
 */
#include "screens/aquariums/ui_maintenance_list.h"

#include "engine/bind.h"
#include "screens/kit/list_screen.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"
#include "shell/navigation.h"

using namespace kit::metrics;

UI_Maintenance_list::UI_Maintenance_list(QWidget* parent, TankSheets& sheets)
    : UI_Base(parent), sheets_(sheets) {
    setObjectName("Maintenance_list");
    Build();
    list_.BindLists(this);
}

void UI_Maintenance_list::Build() {
    kit::MakeSheet(this);
    kit::ListScreen screen(this, txt::Maintenance_906);
    REEF_CLICK_CLOSE(REEF_NAMED(Btn_Close, screen.header.close), BtnClose_CallBack);
    REEF_CLICK(REEF_NAMED(Btn_Add, screen.header.Button(txt::Add_531, "primary")),
               BtnAdd_CallBack);
    auto* area = REEF_NAMED(Maintenance_list, screen.List(this, txt::NoMaintenanceLoggedYet_984));
    REEF_FIELD(Text_Name, kit::UserText(area->Content(), "section", kTitleLines));
    area->SetHeader(Text_Name);
    REEF_FIELD(NodePre, list_.MakeTemplate(area));
    // Set on the template because the fill in RefreshUI gives a row just its tank and entry.
    NodePre->Partners = &sheets_;
}

void UI_Maintenance_list::Open(std::shared_ptr<Data_Aquarium> tank) {
    // The tank must be in place before OpenUI, since RefreshUI reads it and returns at once
    // without one.
    ChildData = std::move(tank);
    OpenUI();
}

void UI_Maintenance_list::OpenUI() {
    UI_Base::OpenUI();
    raise();
    RefreshUI();
}

void UI_Maintenance_list::RefreshUI() {
    if (!ChildData) return;
    Text_Name->setText(QString::fromStdString(ChildData->strName));
    // Every save sorts the log newest first; the rows read a copy of it.
    entries_ = ChildData->MaintenancesList;
    // Both functions index entries_, so it is assigned before this call. The key is the entry's
    // nID, not its position: an entry pushed from row 0 to row 1 by a newer one keeps its key.
    list_.Refresh(
        static_cast<int>(entries_.size()),
        [this](Maintenance_Child* row, int i) {
            row->ChildData = ChildData;
            row->NoteData = entries_[static_cast<std::size_t>(i)];
        },
        [this](int i) { return entries_[static_cast<std::size_t>(i)]->nID; });
}

void UI_Maintenance_list::ClearList() { list_.pool.ClearList(); }

Maintenance_Child* UI_Maintenance_list::GetFreeChild() { return list_.pool.GetFreeChild(); }

void UI_Maintenance_list::BtnAdd_CallBack() {
    if (ChildData) sheets_.NewMaintenance(ChildData);
}

void UI_Maintenance_list::BtnClose_CallBack() { sheets_.BackToOverview(); }
