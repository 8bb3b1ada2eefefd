/*
 * Builds a losses row as one large button with the labels inside it, and fills it from ChildData.
 * ChildData has to be set before OpenUI, which refreshes the row; a press hands the creature to
 * the Partners callback.
 */
#include "screens/creatures/loss_child.h"

#include <QGridLayout>

#include "engine/bind.h"
#include "screens/kit/format.h"
#include "screens/kit/metrics.h"
#include "screens/kit/row_button.h"
#include "screens/kit/widgets.h"

using namespace kit::metrics;

Loss_Child::Loss_Child(QWidget* parent) : UI_Base(parent) {
    setObjectName("Loss_Child");
    auto* button = REEF_NAMED(Btn_Info, new kit::RowButton(this));
    REEF_CLICK(button, BtnInfo_CallBack);
    kit::Column(this, 0, 0)->addWidget(button);
    auto* grid = new QGridLayout(button);
    grid->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    grid->setHorizontalSpacing(kRowGap);
    grid->setVerticalSpacing(kTightGap);
    REEF_FIELD(Text_Name, kit::UserText(button, "rowtitle", kTitleLines));
    REEF_FIELD(Text_Price, kit::Value(button, "price"));
    Text_Price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    REEF_FIELD(Text_Tank, kit::Value(button, "fieldvalue"));
    REEF_FIELD(Text_Date, kit::Value(button, "date"));
    Text_Date->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    REEF_FIELD(Text_Out, kit::Value(button, "daysleft"));
    // Holds the count together with its caption, so that both can be hidden at once.
    out_ = new QWidget(button);
    QHBoxLayout* outRow = kit::Row(out_, 0, 0);
    outRow->addLayout(kit::Around(out_, txt::OutsideTheLimitsBefore_1224, Text_Out, "date"));
    outRow->addStretch();
    grid->addWidget(Text_Name, 0, 0);
    grid->addWidget(Text_Price, 0, 1);
    grid->addWidget(Text_Tank, 1, 0);
    grid->addWidget(Text_Date, 1, 1);
    grid->addWidget(out_, 2, 0, 1, 2);
    // The name and tank take the spare width, which keeps price and date at the right edge.
    grid->setColumnStretch(0, 1);
}

void Loss_Child::OpenUI() {
    UI_Base::OpenUI();
    RefreshUI();
}

void Loss_Child::RefreshUI() {
    // Without a creature the row keeps its earlier texts.
    if (!ChildData.creature) return;
    const Data_Creature& c = *ChildData.creature;
    Text_Name->setText(QString::fromStdString(c.strName));
    Text_Date->setText(kit::Day(c.DeadTime));
    Text_Tank->setText(ChildData.tank ? QString::fromStdString(ChildData.tank->strName)
                                      : QString());
    Text_Price->setText(kit::Money(c.nPrice));
    Text_Out->setText(kit::Whole(ChildData.outOfBand));
    // Without a tank there were no readings to count.
    out_->setVisible(ChildData.tank != nullptr);
    // Set on both outcomes, because a reused row may still have the role of its last creature:
    // after a count of 3, a count of 0 has to bring back "date".
    kit::SetStyleProperty(Text_Out, "role", ChildData.outOfBand > 0 ? "above" : "date");
}

// Does nothing without a creature or a callback.
void Loss_Child::BtnInfo_CallBack() {
    // A copy: opening the detail panel closes the list, which hands this row back.
    if (const auto creature = ChildData.creature; creature && Partners) Partners(creature);
}
