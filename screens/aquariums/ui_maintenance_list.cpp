#include "screens/aquariums/ui_maintenance_list.h"

#include <QVBoxLayout>

#include "engine/bind.h"
#include "screens/kit/header_bar.h"
#include "screens/kit/list_area.h"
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
    QVBoxLayout* column = kit::Column(this, 0, 0);
    kit::HeaderBar header = kit::Header(this, txt::Maintenance_906);
    REEF_CLICK_CLOSE(REEF_NAMED(Btn_Close, header.close), BtnClose_CallBack);
    auto* add =
        REEF_NAMED(Btn_Add, header.Action(kit::TextButton(header.bar, txt::Add_531, "primary")));
    REEF_CLICK(add, BtnAdd_CallBack);
    column->addWidget(header.bar);

    auto* area = REEF_NAMED(Maintenance_list, new kit::ListArea(this));
    REEF_FIELD(Text_Name, kit::UserText(area->Content(), "section", kTitleLines));
    area->SetHeader(Text_Name);
    REEF_FIELD(NodePre, new Maintenance_Child(area->Content()));
    NodePre->Partners = &sheets_;
    NodePre->hide();
    MyText* empty = REEF_NAMED(
        Text_Empty, kit::Caption(area->Content(), txt::NoMaintenanceLoggedYet_984, "hint"));
    empty->setAlignment(Qt::AlignCenter);
    area->SetEmptyHint(empty);
    list_.Attach(area, NodePre);
    column->addWidget(area, 1);
}

void UI_Maintenance_list::Open(std::shared_ptr<Data_Aquarium> tank) {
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
