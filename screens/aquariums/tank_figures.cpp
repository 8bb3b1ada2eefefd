/*
 * Builds and fills the small pieces that tank screens are put together from. The builders return
 * the widget or column the caller goes on with, and the Show functions write into labels made
 * earlier; nothing is kept between calls, so a later change to a tank appears only after another
 * call.
 */
#include "screens/aquariums/tank_figures.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "screens/aquariums/aquarium_rules.h"
#include "screens/kit/format.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"

namespace aquariums {

using namespace kit::metrics;

QLabel* AddFigure(QGridLayout* grid, MyText* caption, int row, int col) {
    // The value label is made under the caption's parent, so the caption must already sit in the
    // widget that the grid lays out.
    QWidget* parent = caption->parentWidget();
    auto* column = kit::Column(0);
    caption->setWordWrap(false);
    column->addWidget(caption);
    QLabel* value = kit::Value(parent, "tankfigure");
    column->addWidget(value);
    grid->addLayout(column, row, col);
    return value;
}

QWidget* DaysLeftBox(QWidget* parent, QLabel* days) {
    auto* box = new QWidget(parent);
    QHBoxLayout* row = kit::Row(box, 0, 0);
    // The label may come from another parent; moved into the box, it is hidden together with it.
    days->setParent(box);
    row->addLayout(kit::Around(box, txt::Left_534, days, "date"));
    return box;
}

void ShowCountdown(Data_Aquarium& tank, std::int64_t now, engine::ProgressFill* bar, QLabel* days,
                   QWidget* daysBox) {
    // Held in a local so that the raw pointer taken from it below stays valid.
    const auto newest = tank.GetNewestMaintenacne();
    const Countdown countdown = MaintenanceCountdown(newest.get(), now);
    bar->setValue(countdown.fill);
    // Nothing to count: the label is emptied rather than left with what it showed before,
    // which in a reused row would be another tank's count.
    days->setText(countdown.daysLeft ? kit::DayWords(*countdown.daysLeft) : QString());
    // Zero days left is still a count and keeps the box on show; only an absent value hides it.
    daysBox->setVisible(countdown.daysLeft.has_value());
}

void ShowStockFigures(const Data_Aquarium& tank, QLabel* creatures, QLabel* devices, QLabel* cost) {
    creatures->setText(kit::Whole(tank.GetCreatureNum()));
    devices->setText(kit::Whole(tank.GetEquipNum()));
    cost->setText(kit::Whole(tank.GetCost()));
}

QVBoxLayout* DatedRow(QWidget* row, QWidget* button, QLabel* date, QLabel* days) {
    kit::Column(row, 0, 0)->addWidget(button);
    QVBoxLayout* column = kit::Column(button, kCardPadding, kTightGap);
    auto* head = kit::Row(kInlineGap);
    head->addWidget(date, 1);
    head->addWidget(days);
    column->addLayout(head);
    return column;
}

}  // namespace aquariums
