/*
 * Shows one consumable as a dashboard row: its texts, the days in use and left, and a bar. The
 * owner sets _Child before OpenUI or RefreshUI; without it the row keeps what it showed. The
 * buttons change nothing themselves: they hand the record to Editor or to OnDone.
 */
#include "screens/dashboard/consumable_child.h"

#include <QGridLayout>

#include "core/tick.h"
#include "engine/bind.h"
#include "screens/dashboard/consumable_days.h"
#include "screens/dashboard/ui_consumables_add_edit.h"
#include "screens/dashboard/urgency.h"
#include "screens/kit/format.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"

using namespace kit::metrics;

ConsumableChild::ConsumableChild(QWidget* parent) : UI_Base(parent) {
    setObjectName("ConsumableChild");
    // A QWidget subclass needs this attribute to paint a style sheet background, such as one
    // chosen by the role below.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("role", "row");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kCardPadding, kGap, kInlineGap, kGap);
    grid->setHorizontalSpacing(kRowGap);
    grid->setVerticalSpacing(kTightGap);
    REEF_FIELD(Text_Name, kit::UserText(this, "rowtitle", kTitleLines));
    REEF_FIELD(Text_Note, kit::UserText(this, "note", kNoteLines));
    REEF_FIELD(Text_Date, kit::Value(this, "date"));
    REEF_FIELD(Text_Time, kit::Value(this, "daysleft"));
    Text_Time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    REEF_FIELD(Text_Day, kit::Value(this, "date"));
    Text_Day->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    REEF_FIELD(Slider, new engine::ProgressFill(this));
    Slider->setFixedHeight(kBarHeight);
    auto* edit = REEF_NAMED(Btn_Edit, kit::IconButton(this, "edit", "flat"));
    REEF_CLICK(edit, Btn_Edit_CallBack);
    auto* done = REEF_NAMED(Btn_Done, kit::TextButton(this, txt::Done_1304, "secondary"));
    REEF_CLICK(done, BtnDone_CallBack);

    // Name and days left on top, the note, then the start date and the days in use, the bar
    // last.
    auto* left = kit::Row(0);
    // The stretch in front pushes the words and the figure to the right edge; the row of days in
    // use does the same.
    left->addStretch();
    left->addLayout(kit::Around(this, txt::Left_534, Text_Time, "date"));
    auto* used = kit::Row(0);
    used->addStretch();
    used->addLayout(kit::Around(this, txt::InUse_533, Text_Day, "date"));
    grid->addWidget(Text_Name, 0, 0);
    grid->addLayout(left, 0, 1);
    // The buttons share column 2: edit spans rows 0 and 1, done spans rows 2 and 3, while the
    // texts and the bar keep to columns 0 and 1.
    grid->addWidget(edit, 0, 2, 2, 1, Qt::AlignTop | Qt::AlignRight);
    grid->addWidget(done, 2, 2, 2, 1, Qt::AlignBottom);
    grid->addWidget(Text_Note, 1, 0, 1, 2);
    grid->addWidget(Text_Date, 2, 0);
    grid->addLayout(used, 2, 1);
    grid->addWidget(Slider, 3, 0, 1, 2);
    // Column 0 takes the spare width, so the figures and the buttons stay at the right.
    grid->setColumnStretch(0, 1);
}

void ConsumableChild::OpenUI() {
    UI_Base::OpenUI();
    RefreshUI();
}

void ConsumableChild::RefreshUI() {
    if (!_Child) return;
    // Read once, so that the days in use, the days left and the bar all refer to the same moment.
    const std::int64_t now = TickNow();
    Text_Day->setText(kit::Days(consumables::DaysUsed(*_Child, now)));
    Text_Name->setText(QString::fromStdString(_Child->strName));
    Text_Time->setText(kit::Days(consumables::DaysLeft(*_Child, now)));
    Text_Note->setText(QString::fromStdString(_Child->strNote));
    Text_Note->setVisible(!_Child->strNote.empty());
    Text_Date->setText(kit::Date(_Child->CreateTime));
    Slider->setValue(consumables::BarValue(*_Child, now));
    // Gets the label and the bar but not the record, so it runs after both hold their new values.
    consumables::ShowUrgency(Text_Time, Slider);
}

void ConsumableChild::BtnDone_CallBack() {
    // The row does not refresh itself here; whoever set OnDone has to update the record and call
    // RefreshUI.
    if (_Child && OnDone) OnDone(_Child);
}

void ConsumableChild::Btn_Edit_CallBack() {
    if (Editor) Editor->Edit(_Child);
}
