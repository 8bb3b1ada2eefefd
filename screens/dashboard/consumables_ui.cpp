/*
 * Lays out a single reminder row and fills it from the record in _ChildData. The owner sets
 * _ChildData and OnDone; Refresh then turns the record into texts and a bar value, and a click on
 * Done passes the record back through OnDone, so the row itself changes no data.
 */
#include "screens/dashboard/consumables_ui.h"

#include <QGridLayout>

#include "core/tick.h"
#include "engine/bind.h"
#include "screens/dashboard/consumable_days.h"
#include "screens/dashboard/urgency.h"
#include "screens/kit/format.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"

using namespace kit::metrics;

ConsumablesUI::ConsumablesUI(QWidget* parent) : UI_Base(parent) {
    setObjectName("ConsumablesUI");
    setAttribute(Qt::WA_StyledBackground);
    setProperty("role", "reminder");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kGap, kInlineGap, kGap, kRowGap);
    grid->setHorizontalSpacing(kInlineGap);
    grid->setVerticalSpacing(kFieldGap);
    REEF_FIELD(Text_ConsumeName, kit::UserText(this, "rowtitle", kTitleLines));
    REEF_FIELD(Text_ConsumeDay, kit::Value(this, "daysleft"));
    Text_ConsumeDay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    REEF_FIELD(ConsumeSlider, new engine::ProgressFill(this));
    ConsumeSlider->setFixedHeight(kBarHeight);
    grid->addWidget(Text_ConsumeName, 0, 0);
    grid->addLayout(kit::Around(this, txt::Left_534, Text_ConsumeDay, "date"), 0, 1);
    grid->addWidget(ConsumeSlider, 1, 0, 1, 2);
    auto* done = REEF_NAMED(Btn_Done, kit::TextButton(this, txt::Done_1304, "secondary"));
    REEF_CLICK(done, BtnDone_CallBack);
    // Spans both grid rows, beside the name line and the bar.
    grid->addWidget(done, 0, 2, 2, 1, Qt::AlignVCenter);
    grid->setColumnStretch(0, 1);
}

void ConsumablesUI::OpenUI() {
    UI_Base::OpenUI();
    Refresh();
}

void ConsumablesUI::Refresh() {
    // A row without a record, such as a template, keeps its texts as they are.
    if (!_ChildData) return;
    const std::int64_t now = TickNow();
    Text_ConsumeName->setText(QString::fromStdString(_ChildData->strName));
    Text_ConsumeDay->setText(kit::Days(consumables::DaysLeft(*_ChildData, now)));
    // With 6 days left of a 30-day interval the value is 6 / 30 = 0.2.
    ConsumeSlider->setValue(consumables::BarValue(*_ChildData, now));
    // Gets only the two widgets, not the record, so it comes after both are filled.
    consumables::ShowUrgency(Text_ConsumeDay, ConsumeSlider);
}

void ConsumablesUI::BtnDone_CallBack() {
    if (_ChildData && OnDone) OnDone(_ChildData);
}
