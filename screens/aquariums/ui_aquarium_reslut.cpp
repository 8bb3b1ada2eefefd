/*
 * Lists a tank's water tests and passes what the user wants next to the shared TankSheets. Open
 * stores the tank, and RefreshUI sorts its tests, copies the list into tests_ and has the row list
 * fill one row per entry. The buttons change no data here: they ask sheets_ for the editor, the
 * chart, the parameter set or the overview.
 */
#include "screens/aquariums/ui_aquarium_reslut.h"

#include "engine/bind.h"
#include "platform/debug_log.h"
#include "screens/kit/list_screen.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"
#include "shell/navigation.h"

using namespace kit::metrics;

// sheets is held by reference and must outlive this screen.
UI_Aquarium_Reslut::UI_Aquarium_Reslut(QWidget* parent, TankSheets& sheets)
    : UI_Base(parent), sheets_(sheets) {
    setObjectName("Result_list");
    Build();
    list_.BindLists(this);
}

void UI_Aquarium_Reslut::Build() {
    kit::MakeSheet(this);
    kit::ListScreen screen(this, txt::WaterTests_905);
    REEF_CLICK_CLOSE(REEF_NAMED(Btn_Close, screen.header.close), BtnClose_CallBack);
    REEF_CLICK(REEF_NAMED(Btn_Chart, screen.header.Button(txt::Chart_1201, "secondary")),
               BtnChart_CallBack);
    REEF_CLICK(REEF_NAMED(Btn_Set, screen.header.Button(txt::Parameters_950, "secondary")),
               BtnSet_CallBack);
    REEF_CLICK(REEF_NAMED(Btn_Add, screen.header.Button(txt::Add_531, "primary")), BtnAdd_CallBack);
    auto* area = REEF_NAMED(Result_list, screen.List(this, txt::NoWaterTestsYet_951));
    REEF_FIELD(Text_Name, kit::UserText(area->Content(), "section", kTitleLines));
    area->SetHeader(Text_Name);
    REEF_FIELD(NodePre, list_.MakeTemplate(area));
    // Set on the template before any refresh makes rows, as the rows take the pointer over from
    // it.
    NodePre->Partners = &sheets_;
}

void UI_Aquarium_Reslut::Open(std::shared_ptr<Data_Aquarium> tank) {
    ChildData = std::move(tank);
    OpenUI();
}

void UI_Aquarium_Reslut::OpenUI() {
    UI_Base::OpenUI();
    raise();
    RefreshUI();
}

void UI_Aquarium_Reslut::RefreshUI() {
    if (!ChildData) return;
    Text_Name->setText(QString::fromStdString(ChildData->strName));
    ChildData->SortValueList();
    // A copy of the list, though its pointers still share the tests. Both callbacks below index
    // it, so row i and its nID refer to the same test even if the tank's own list is reordered
    // later.
    tests_ = ChildData->ValueList;
    list_.Refresh(
        static_cast<int>(tests_.size()),
        [this](UI_Aquarium_Reslut_Child* row, int i) {
            row->ChildData = ChildData;
            row->NodeData = tests_[static_cast<std::size_t>(i)];
        },
        [this](int i) { return tests_[static_cast<std::size_t>(i)]->nID; });
}

void UI_Aquarium_Reslut::ClearList() { list_.pool.ClearList(); }

UI_Aquarium_Reslut_Child* UI_Aquarium_Reslut::GetFreeChild() { return list_.pool.GetFreeChild(); }

void UI_Aquarium_Reslut::BtnAdd_CallBack() {
    if (ChildData) sheets_.NewResult(ChildData);
}

void UI_Aquarium_Reslut::BtnChart_CallBack() {
    // No slot is passed, since the list shows whole tests and has no current parameter.
    if (ChildData) sheets_.OpenChart(ChildData, std::nullopt);
}

void UI_Aquarium_Reslut::BtnSet_CallBack() {
    if (!ChildData) return;
    sheets_.OpenParameterSet(ChildData);
    core::Log("UI_Aquarium_Reslut BtnSet_CallBack " + std::to_string(ChildData->nID));
}

void UI_Aquarium_Reslut::BtnClose_CallBack() { sheets_.BackToOverview(); }
