#include "screens/aquariums/ui_aquarium_reslut.h"

#include <QVBoxLayout>

#include "engine/bind.h"
#include "platform/debug_log.h"
#include "screens/aquariums/ui_aquarium.h"
#include "screens/aquariums/ui_aquarium_chart.h"
#include "screens/aquariums/ui_aquarium_reslut_add_edit.h"
#include "screens/aquariums/ui_aquarium_reslut_set.h"
#include "screens/aquariums/ui_aquarium_view.h"
#include "screens/kit/header_bar.h"
#include "screens/kit/list_area.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"
#include "shell/navigation.h"

using namespace kit::metrics;

UI_Aquarium_Reslut::UI_Aquarium_Reslut(QWidget* parent) : UI_Base(parent) {
    setObjectName("Result_list");
    Build();
    list_.BindLists(this);
}

void UI_Aquarium_Reslut::Build() {
    kit::MakeSheet(this);
    QVBoxLayout* column = kit::Column(this, 0, 0);
    kit::HeaderBar header = kit::Header(this, "905");
    REEF_CLICK_CLOSE(REEF_NAMED(Btn_Close, header.close), BtnClose_CallBack);
    auto* chart =
        REEF_NAMED(Btn_Chart, header.Action(kit::TextButton(header.bar, "1201", "secondary")));
    REEF_CLICK(chart, BtnChart_CallBack);
    auto* set = REEF_NAMED(Btn_Set, header.Action(kit::TextButton(header.bar, "950", "secondary")));
    REEF_CLICK(set, BtnSet_CallBack);
    auto* add = REEF_NAMED(Btn_Add, header.Action(kit::TextButton(header.bar, "531", "primary")));
    REEF_CLICK(add, BtnAdd_CallBack);
    column->addWidget(header.bar);

    auto* area = REEF_NAMED(Result_list, new kit::ListArea(this));
    REEF_FIELD(Text_Name, kit::UserText(area->Content(), "section", kTitleLines));
    area->SetHeader(Text_Name);
    REEF_FIELD(NodePre, new UI_Aquarium_Reslut_Child(area->Content()));
    NodePre->hide();
    MyText* empty = REEF_NAMED(Text_Empty, kit::Caption(area->Content(), "951", "hint"));
    empty->setAlignment(Qt::AlignCenter);
    area->SetEmptyHint(empty);
    list_.Attach(area, NodePre);
    column->addWidget(area, 1);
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
    if (auto* tanks = shell::Panel<UI_Aquarium>(); tanks && tanks->UI_ResultEdit() && ChildData)
        tanks->UI_ResultEdit()->CreateNew(ChildData);
}

void UI_Aquarium_Reslut::BtnChart_CallBack() {
    if (auto* tanks = shell::Panel<UI_Aquarium>(); tanks && tanks->UI_Chart() && ChildData)
        tanks->UI_Chart()->Open(ChildData);
}

void UI_Aquarium_Reslut::BtnSet_CallBack() {
    auto* tanks = shell::Panel<UI_Aquarium>();
    if (!tanks || !tanks->UI_SetList() || !ChildData) return;
    tanks->UI_SetList()->Open(ChildData);
    platform::Log("UI_Aquarium_Reslut BtnSet_CallBack " + std::to_string(ChildData->nID));
}

void UI_Aquarium_Reslut::BtnClose_CallBack() {
    if (auto* tanks = shell::Panel<UI_Aquarium>(); tanks && tanks->UI_InfoUI())
        tanks->UI_InfoUI()->OpenUI();
}
