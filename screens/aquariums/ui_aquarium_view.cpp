#include "screens/aquariums/ui_aquarium_view.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <limits>

#include "core/tick.h"
#include "engine/bind.h"
#include "platform/debug_log.h"
#include "screens/aquariums/aquarium_rules.h"
#include "screens/aquariums/maintenance_done.h"
#include "screens/aquariums/tank_figures.h"
#include "screens/kit/form.h"
#include "screens/kit/list_area.h"
#include "screens/kit/list_screen.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"
#include "shell/navigation.h"
#include "store/data_center.h"

using namespace kit::metrics;

UI_Aquarium_View::UI_Aquarium_View(QWidget* parent, TankSheets& sheets)
    : UI_Base(parent), sheets_(sheets) {
    setObjectName("Aquarium_view");
    Build();
    list_.BindLists(this);
    engine::BindArray(this, "ChildList", ChildList);
}

void UI_Aquarium_View::Build() {
    kit::MakeSheet(this);
    kit::ListScreen screen(this, txt::Tank_914);
    REEF_CLICK_CLOSE(REEF_NAMED(Btn_Close, screen.header.close), BtnClose_CallBack);
    REEF_CLICK(REEF_NAMED(Btn_Set, screen.header.Button(txt::Edit_915, "secondary", "edit")),
               BtnSet_CallBack);

    auto* area = screen.Body(REEF_NAMED(Node_list, new kit::ListArea(this)));
    auto* top = new QWidget(area->Content());
    top->setObjectName("Obj_Top");
    kit::Form cards = kit::ColumnForm(top, 0, kGap);

    // The tank and its figures.
    QFrame* info = REEF_NAMED(Obj_Info, kit::Card(top));
    auto* infoGrid = new QGridLayout(info);
    infoGrid->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    infoGrid->setHorizontalSpacing(kRowGap);
    infoGrid->setVerticalSpacing(kInlineGap);
    REEF_FIELD(Text_Name, kit::WholeText(info, "title"));
    REEF_FIELD(Text_Capacity, kit::Value(info, "date"));
    Text_Capacity->setAlignment(Qt::AlignRight | Qt::AlignTop);
    infoGrid->addWidget(Text_Name, 0, 0, 1, 2);
    infoGrid->addWidget(Text_Capacity, 0, 2);
    REEF_FIELD(Text_Creature,
               aquariums::AddFigure(infoGrid, kit::Caption(info, txt::Livestock_213), 1, 0));
    REEF_FIELD(Text_Device,
               aquariums::AddFigure(infoGrid, kit::Caption(info, txt::Equipment_212), 1, 1));
    REEF_FIELD(Text_Cost, aquariums::AddFigure(infoGrid, kit::Caption(info, txt::Cost_903), 1, 2));
    for (int c = 0; c < 3; ++c) infoGrid->setColumnStretch(c, 1);
    cards.Add(info);

    // The countdown to the next maintenance, with the way to the log.
    auto care = kit::LinkCard(top, txt::NextMaintenance_907, txt::Maintenance_906, kInlineGap);
    REEF_NAMED(Obj_Maintenance, care.card);
    REEF_CLICK(REEF_NAMED(Btn_Maintenance, care.link), BtnMainTenance_CallBack);
    REEF_FIELD(TimeBar, care.form.Add(new engine::ProgressFill(care.card)));
    TimeBar->setFixedHeight(kBarHeight);
    REEF_FIELD(Text_MaintenanceDay, kit::Value(care.card, "daysleft"));
    daysBox_ = aquariums::DaysLeftBox(care.card, Text_MaintenanceDay);
    // The days on the right as before, with Done beside them.
    auto* careFoot = kit::Row(kInlineGap);
    careFoot->addStretch(1);
    careFoot->addWidget(daysBox_, 0, Qt::AlignVCenter);
    auto* done = REEF_NAMED(Btn_Done, kit::TextButton(care.card, txt::Done_1304, "secondary"));
    REEF_CLICK(done, BtnDone_CallBack);
    careFoot->addWidget(done);
    care.form.Add(careFoot);
    cards.Add(care.card);

    // The latest water test, with the way to every test.
    auto test = kit::LinkCard(top, txt::LatestWaterTest_916, txt::WaterTests_905, kInlineGap);
    REEF_NAMED(Obj_Result, test.card);
    REEF_CLICK(REEF_NAMED(Btn_Result, test.link), BtnResult_CallBack);
    auto* cells = new QGridLayout;
    AquariumView_Child::MakeGrid(test.card, cells, ChildList);
    for (AquariumView_Child* cell : ChildList)
        cell->OpensChart([this](std::size_t slot) { OpenChart(slot); });
    test.form.Add(cells);
    noTest_ = REEF_NAMED(Text_NoResult, test.form.Caption(txt::NoWaterTestYet_917, "hint"));
    noParameter_ =
        REEF_NAMED(Text_NoParameter, test.form.Caption(txt::NoParameterIsChosen_1101, "hint"));
    cards.Add(test.card);

    cards.Caption(txt::InThisTank_918, "section");
    area->SetHeader(top);

    REEF_FIELD(NodePre, list_.MakeTemplate(area));
    NodePre->Partners = &sheets_;
    REEF_FIELD(Obj_Undo, screen.Below(new kit::UndoLine(this)));
    REEF_CLICK(Obj_Undo->Button(), BtnUndo_CallBack);
}

void UI_Aquarium_View::Open(std::shared_ptr<Data_Aquarium> tank) {
    ChildData = std::move(tank);
    // A tank opened from its row (or after its editor) starts at its top; the panels below the
    // overview come back to it where it stood.
    list_.Area()->ScrollToTop();
    OpenUI();
}

void UI_Aquarium_View::OpenUI() {
    UI_Base::OpenUI();
    raise();
    RefreshUI();
}

void UI_Aquarium_View::CloseUI() { UI_Base::CloseUI(); }

void UI_Aquarium_View::RefreshUI() {
    if (!ChildData) return;
    Data_Aquarium& tank = *ChildData;
    // The header first: in the refresh that drops the placement of a deleted item, the counts
    // still hold it.
    Text_Name->setText(QString::fromStdString(tank.strName));
    Text_Capacity->setText(QString::fromStdString(tank.strCapacity));
    aquariums::ShowStockFigures(tank, Text_Creature, Text_Device, Text_Cost);

    const Data_CustomNode* latest = tank.ValueList.empty() ? nullptr : tank.ValueList.front().get();
    AquariumView_Child::ShowTest(ChildList, tank.SetDataList, latest);
    // Tests without a parameter to show them by (an empty or all-off set) are no missing test.
    noTest_->setVisible(!latest);
    noParameter_->setVisible(latest && ChildList[0]->isHidden());

    Data_Center& store = Data_Center::Instance();
    const bool changed = aquariums::TidyStocking(tank, store.GetSaveData());
    shown_ = aquariums::ShownPlacements(tank);
    // Tidying also reorders the placements and takes their items' times in place: the tank is
    // written anew by the next save, and at once when a placement went.
    store.MarkChanged(tank);
    if (changed) store.SaveChanged(tank);
    const int placed = static_cast<int>(shown_.size());
    list_.Refresh(
        placed + 1,
        [this, placed](UI_Aquarium_View_Node* row, int i) {
            row->ChildData = ChildData;
            row->bCreateNew = i == placed;
            row->NoteData.reset();
            if (i < placed) row->NoteData = shown_[static_cast<std::size_t>(i)];
        },
        [this, placed](int i) -> std::int64_t {
            if (i >= placed) return std::numeric_limits<std::int64_t>::min();
            const auto& node = shown_[static_cast<std::size_t>(i)];
            // A creature and an item may share an identity; the kind tells them apart.
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(node.nID) * 2 +
                                             static_cast<std::uint64_t>(node.nType));
        });

    aquariums::ShowCountdown(tank, TickNow(), TimeBar, Text_MaintenanceDay, daysBox_);
}

void UI_Aquarium_View::ClearList() { list_.pool.ClearList(); }

UI_Aquarium_View_Node* UI_Aquarium_View::GetFreeChild() { return list_.pool.GetFreeChild(); }

void UI_Aquarium_View::BtnClose_CallBack() { shell::Open(enum_UI::UI_Aquarium); }

void UI_Aquarium_View::BtnResult_CallBack() {
    if (!ChildData) return;
    core::Log("AquariumView_Child UI_ResultList " + std::to_string(ChildData->nID));
    sheets_.OpenResults(ChildData);
}

void UI_Aquarium_View::OpenChart(std::size_t slot) {
    if (ChildData) sheets_.OpenChart(ChildData, slot);
}

void UI_Aquarium_View::BtnSet_CallBack() {
    if (ChildData) sheets_.EditTank(ChildData);
}

void UI_Aquarium_View::BtnMainTenance_CallBack() {
    if (ChildData) sheets_.OpenMaintenance(ChildData);
}

void UI_Aquarium_View::BtnDone_CallBack() {
    if (aquariums::DoneMaintenance(ChildData, Obj_Undo, sheets_)) RefreshUI();
}

void UI_Aquarium_View::BtnUndo_CallBack() {
    if (Obj_Undo->Undo()) RefreshUI();
}
