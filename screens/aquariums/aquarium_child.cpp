/*
 * Builds one list row in two forms, a tank's content and a create button, and shows one of them at
 * a time. The constructor makes both; OpenUI runs RefreshUI, which picks the form by bCreateNew
 * and fills the labels and the bar from ChildData. Presses change no tank data here: the three
 * button handlers pass the request to Partners, along with ChildData where a tank is concerned.
 * ChildData and bCreateNew therefore have to be set before the row is opened.
 */
#include "screens/aquariums/aquarium_child.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "core/tick.h"
#include "engine/bind.h"
#include "platform/debug_log.h"
#include "screens/aquariums/aquarium_rules.h"
#include "screens/aquariums/maintenance_done.h"
#include "screens/aquariums/tank_figures.h"
#include "screens/kit/format.h"
#include "screens/kit/metrics.h"
#include "screens/kit/row_button.h"
#include "screens/kit/widgets.h"
#include "shell/navigation.h"

using namespace kit::metrics;

Aquarium_Child::Aquarium_Child(QWidget* parent) : UI_Base(parent) {
    REEF_VALUE(bCreateNew, bCreateNew);
    setObjectName("Aquarium_Child");
    QVBoxLayout* outer = kit::Column(this, 0, 0);

    auto* show = new kit::RowButton(this);
    REEF_FIELD(ShowObj, static_cast<QWidget*>(show));
    REEF_CLICK(show, BtnView_CallBack);
    auto* grid = new QGridLayout(show);
    grid->setContentsMargins(kCardPadding, kGap, kCardPadding, kGap);
    grid->setHorizontalSpacing(kRowGap);
    grid->setVerticalSpacing(kInlineGap);
    REEF_FIELD(Text_Name, kit::UserText(show, "rowtitle", kTitleLines));
    REEF_FIELD(Text_Capacity, kit::Value(show, "date"));
    Text_Capacity->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The name takes columns 0 and 1 and the capacity column 2, so the top line sits on the same
    // three columns as the figures below it.
    grid->addWidget(Text_Name, 0, 0, 1, 2);
    grid->addWidget(Text_Capacity, 0, 2);
    REEF_FIELD(Text_Creature,
               aquariums::AddFigure(grid, kit::Caption(show, txt::Livestock_213), 1, 0));
    REEF_FIELD(Text_Device,
               aquariums::AddFigure(grid, kit::Caption(show, txt::Equipment_212), 1, 1));
    REEF_FIELD(Text_Cost, aquariums::AddFigure(grid, kit::Caption(show, txt::Cost_903), 1, 2));
    REEF_FIELD(Text_Day, aquariums::AddFigure(grid, kit::Caption(show, txt::Age_904), 2, 0));
    REEF_FIELD(Text_Amount,
               aquariums::AddFigure(grid, kit::Caption(show, txt::WaterTests_905), 2, 1));
    REEF_FIELD(Text_Maintenance,
               aquariums::AddFigure(grid, kit::Caption(show, txt::Maintenance_906), 2, 2));
    REEF_FIELD(TimeBar, new engine::ProgressFill(show));
    TimeBar->setFixedHeight(kBarHeight);
    grid->addWidget(TimeBar, 3, 0, 1, 3);
    auto* next = kit::Row(kInlineGap);
    next->addWidget(kit::Caption(show, txt::NextMaintenance_907), 1);
    REEF_FIELD(Text_MaintenanceDay, kit::Value(show, "daysleft"));
    // The label sits inside this box, so the box is what goes into the layout. RefreshUI hands
    // both to ShowCountdown.
    daysBox_ = aquariums::DaysLeftBox(show, Text_MaintenanceDay);
    next->addWidget(daysBox_);
    auto* done = REEF_NAMED(Btn_Done, kit::TextButton(show, txt::Done_1304, "secondary"));
    REEF_CLICK(done, BtnDone_CallBack);
    // A button of its own inside the row: a press on it is not the row's.
    done->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    next->addWidget(done);
    grid->addLayout(next, 4, 0, 1, 3);
    // Equal stretch lets the three columns share spare width alike, so a long figure does not
    // claim all of it.
    for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
    outer->addWidget(show);

    auto* add = new kit::RowButton(this);
    REEF_FIELD(AddObj, static_cast<QWidget*>(add));
    REEF_CLICK(add, BtnCreate_CallBack);
    QHBoxLayout* addRow = kit::Row(add, kCardPadding, kInlineGap);
    addRow->addStretch();
    addRow->addWidget(kit::Image(add, "ui", "add", kIconSide));
    addRow->addWidget(kit::Caption(add, txt::NewTank_902, "rowtitle"));
    addRow->addStretch();
    add->setMinimumHeight(kButtonHeight + kGap);
    outer->addWidget(add);
    // Matches the default bCreateNew of false until RefreshUI makes the choice.
    AddObj->hide();
}

void Aquarium_Child::OpenUI() {
    UI_Base::OpenUI();
    RefreshUI();
}

void Aquarium_Child::RefreshUI() {
    // The two forms are set from the same flag, so exactly one of them is switched on after a
    // refresh.
    AddObj->setVisible(bCreateNew);
    ShowObj->setVisible(!bCreateNew);
    // Without a tank the labels keep the texts they had; the create row needs none of them.
    if (bCreateNew || !ChildData) return;
    // Read once, so the age and the countdown are measured against the same moment.
    const std::int64_t now = TickNow();
    Text_Name->setText(QString::fromStdString(ChildData->strName));
    Text_Capacity->setText(QString::fromStdString(ChildData->strCapacity));
    aquariums::ShowStockFigures(*ChildData, Text_Creature, Text_Device, Text_Cost);
    Text_Day->setText(kit::DayWords(aquariums::DaysSince(ChildData->CreateTime, now)));
    Text_Amount->setText(kit::Whole(static_cast<std::int64_t>(ChildData->ValueList.size())));
    Text_Maintenance->setText(
        kit::Whole(static_cast<std::int64_t>(ChildData->MaintenancesList.size())));
    aquariums::ShowCountdown(*ChildData, now, TimeBar, Text_MaintenanceDay, daysBox_);
}

void Aquarium_Child::BtnView_CallBack() {
    // The log line reads ChildData->nID, so this test has to come before it, while Partners is
    // tested only for the call.
    if (!ChildData) return;
    core::Log("Aquarium_Child view " + std::to_string(ChildData->nID));
    if (Partners) Partners->OpenOverview(ChildData);
}

void Aquarium_Child::BtnCreate_CallBack() {
    if (Partners) Partners->CreateTank();
}

// The row does not refresh itself after this call; its figures and bar change at the next
// RefreshUI.
void Aquarium_Child::BtnDone_CallBack() {
    if (ChildData && Partners) Partners->DoneFromList(ChildData);
}
