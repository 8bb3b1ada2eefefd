/*
 * Shows one water test as a pressable row. The list sets ChildData and NodeData, and RefreshUI
 * then fills the date, the day count and the parameter cells from them; a press hands both to
 * Partners, which opens the editor.
 */
#include "screens/aquariums/ui_aquarium_reslut_child.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "core/tick.h"
#include "engine/bind.h"
#include "screens/aquariums/tank_figures.h"
#include "screens/kit/format.h"
#include "screens/kit/metrics.h"
#include "screens/kit/row_button.h"
#include "screens/kit/widgets.h"
#include "shell/navigation.h"

using namespace kit::metrics;

UI_Aquarium_Reslut_Child::UI_Aquarium_Reslut_Child(QWidget* parent) : UI_Base(parent) {
    setObjectName("UI_Aquarium_Reslut_Child");
    auto* button = REEF_NAMED(Btn_Edit, new kit::RowButton(this));
    REEF_CLICK(button, BtnEdit_CallBack);
    REEF_FIELD(Text_Date, kit::Value(button, "fieldvalue"));
    REEF_FIELD(Text_Day, kit::Value(button, "date"));
    QVBoxLayout* column = aquariums::DatedRow(this, button, Text_Date, Text_Day);
    auto* cells = new QGridLayout;
    // Fills ObjList with the cells, so it comes before the array is bound below.
    AquariumView_Child::MakeGrid(button, cells, ObjList);
    column->addLayout(cells);
    engine::BindArray(this, "ObjList", ObjList);
}

void UI_Aquarium_Reslut_Child::OpenUI() {
    UI_Base::OpenUI();
    RefreshUI();
}

void UI_Aquarium_Reslut_Child::HideChild() {
    for (AquariumView_Child* cell : ObjList) cell->Clear();
}

void UI_Aquarium_Reslut_Child::RefreshUI() {
    // A row without a tank or a test has its cells cleared, so they do not go on showing the
    // values of an earlier test.
    if (!ChildData || !NodeData) return HideChild();
    Text_Day->setText(kit::Days(DayCount(TickNow(), NodeData->CreateTime)));
    Text_Date->setText(kit::Date(NodeData->CreateTime));
    // Every cell that no active parameter takes is hidden here.
    AquariumView_Child::ShowTest(ObjList, ChildData->SetDataList, NodeData.get());
}

void UI_Aquarium_Reslut_Child::BtnEdit_CallBack() {
    // Partners is null until the list screen sets it on the template, and a press does nothing
    // until then.
    if (Partners) Partners->EditResult(ChildData, NodeData);
}
