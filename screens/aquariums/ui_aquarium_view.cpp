#include "screens/aquariums/ui_aquarium_view.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <limits>

#include "engine/bind.h"
#include "platform/debug_log.h"
#include "records/tick.h"
#include "screens/aquariums/aquarium_rules.h"
#include "screens/aquariums/maintenance_done.h"
#include "screens/aquariums/tank_figures.h"
#include "screens/aquariums/ui_aquarium.h"
#include "screens/aquariums/ui_aquarium_add_edit.h"
#include "screens/aquariums/ui_aquarium_chart.h"
#include "screens/aquariums/ui_aquarium_reslut.h"
#include "screens/aquariums/ui_maintenance_list.h"
#include "screens/kit/header_bar.h"
#include "screens/kit/list_area.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"
#include "shell/navigation.h"
#include "store/data_center.h"

using namespace kit::metrics;

UI_Aquarium_View::UI_Aquarium_View(QWidget* parent) : UI_Base(parent) {
    setObjectName("Aquarium_view");
    Build();
    list_.BindLists(this);
    engine::BindArray(this, "ChildList", ChildList);
}

void UI_Aquarium_View::Build() {
    kit::MakeSheet(this);
    QVBoxLayout* column = kit::Column(this, 0, 0);
    kit::HeaderBar header = kit::Header(this, "914");
    REEF_CLICK_CLOSE(REEF_NAMED(Btn_Close, header.close), BtnClose_CallBack);
    auto* edit =
        REEF_NAMED(Btn_Set, header.Action(kit::TextButton(header.bar, "915", "secondary", "edit")));
    REEF_CLICK(edit, BtnSet_CallBack);
    column->addWidget(header.bar);

    auto* area = REEF_NAMED(Node_list, new kit::ListArea(this));
    auto* top = new QWidget(area->Content());
    top->setObjectName("Obj_Top");
    QVBoxLayout* cards = kit::Column(top, 0, kGap);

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
    REEF_FIELD(Text_Creature, aquariums::AddFigure(infoGrid, kit::Caption(info, "213"), 1, 0));
    REEF_FIELD(Text_Device, aquariums::AddFigure(infoGrid, kit::Caption(info, "212"), 1, 1));
    REEF_FIELD(Text_Cost, aquariums::AddFigure(infoGrid, kit::Caption(info, "903"), 1, 2));
    for (int c = 0; c < 3; ++c) infoGrid->setColumnStretch(c, 1);
    cards->addWidget(info);

    // The countdown to the next maintenance, with the way to the log.
    QFrame* care = REEF_NAMED(Obj_Maintenance, kit::Card(top));
    QVBoxLayout* careColumn = kit::Column(care, kCardPadding, kInlineGap);
    auto* careHead = kit::Row(kInlineGap);
    careHead->addWidget(kit::Caption(care, "907", "section"), 1);
    auto* log = REEF_NAMED(Btn_Maintenance, kit::TextButton(care, "906", "link"));
    REEF_CLICK(log, BtnMainTenance_CallBack);
    careHead->addWidget(log);
    careColumn->addLayout(careHead);
    REEF_FIELD(TimeBar, new engine::ProgressFill(care));
    TimeBar->setFixedHeight(kBarHeight);
    careColumn->addWidget(TimeBar);
    REEF_FIELD(Text_MaintenanceDay, kit::Value(care, "daysleft"));
    daysBox_ = aquariums::DaysLeftBox(care, Text_MaintenanceDay);
    // The days on the right as before, with Done beside them.
    auto* careFoot = kit::Row(kInlineGap);
    careFoot->addStretch(1);
    careFoot->addWidget(daysBox_, 0, Qt::AlignVCenter);
    auto* done = REEF_NAMED(Btn_Done, kit::TextButton(care, "1304", "secondary"));
    REEF_CLICK(done, BtnDone_CallBack);
    careFoot->addWidget(done);
    careColumn->addLayout(careFoot);
    cards->addWidget(care);

    // The latest water test, with the way to every test.
    QFrame* test = REEF_NAMED(Obj_Result, kit::Card(top));
    QVBoxLayout* testColumn = kit::Column(test, kCardPadding, kInlineGap);
    auto* testHead = kit::Row(kInlineGap);
    testHead->addWidget(kit::Caption(test, "916", "section"), 1);
    auto* tests = REEF_NAMED(Btn_Result, kit::TextButton(test, "905", "link"));
    REEF_CLICK(tests, BtnResult_CallBack);
    testHead->addWidget(tests);
    testColumn->addLayout(testHead);
    auto* cells = new QGridLayout;
    AquariumView_Child::MakeGrid(test, cells, ChildList);
    for (AquariumView_Child* cell : ChildList)
        cell->OpensChart([this](std::size_t slot) { OpenChart(slot); });
    testColumn->addLayout(cells);
    noTest_ = REEF_NAMED(Text_NoResult, kit::Caption(test, "917", "hint"));
    testColumn->addWidget(noTest_);
    noParameter_ = REEF_NAMED(Text_NoParameter, kit::Caption(test, "1101", "hint"));
    testColumn->addWidget(noParameter_);
    cards->addWidget(test);

    cards->addWidget(kit::Caption(top, "918", "section"));
    area->SetHeader(top);

    REEF_FIELD(NodePre, new UI_Aquarium_View_Node(area->Content()));
    NodePre->hide();
    list_.Attach(area, NodePre);
    column->addWidget(area, 1);
    REEF_FIELD(Obj_Undo, new kit::UndoLine(this));
    REEF_CLICK(Obj_Undo->Button(), BtnUndo_CallBack);
    column->addWidget(Obj_Undo);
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
    platform::Log("AquariumView_Child UI_ResultList " + std::to_string(ChildData->nID));
    if (auto* tanks = shell::Panel<UI_Aquarium>(); tanks && tanks->UI_ResultList())
        tanks->UI_ResultList()->Open(ChildData);
}

void UI_Aquarium_View::OpenChart(std::size_t slot) {
    if (auto* tanks = shell::Panel<UI_Aquarium>(); tanks && tanks->UI_Chart() && ChildData)
        tanks->UI_Chart()->Open(ChildData, slot);
}

void UI_Aquarium_View::BtnSet_CallBack() {
    if (auto* tanks = shell::Panel<UI_Aquarium>(); tanks && tanks->UI_AddEditUI() && ChildData)
        tanks->UI_AddEditUI()->Edit(ChildData);
}

void UI_Aquarium_View::BtnMainTenance_CallBack() {
    if (auto* tanks = shell::Panel<UI_Aquarium>(); tanks && tanks->UI_Maintenance() && ChildData)
        tanks->UI_Maintenance()->Open(ChildData);
}

void UI_Aquarium_View::BtnDone_CallBack() {
    if (aquariums::DoneMaintenance(ChildData, Obj_Undo)) RefreshUI();
}

void UI_Aquarium_View::BtnUndo_CallBack() {
    if (Obj_Undo->Undo()) RefreshUI();
}
