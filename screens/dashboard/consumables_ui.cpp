#include "screens/dashboard/consumables_ui.h"

#include <QGridLayout>

#include "records/tick.h"
#include "screens/dashboard/consumable_days.h"
#include "screens/pickers/screen_kit.h"

ConsumablesUI::ConsumablesUI(QWidget* parent) : UI_Base(parent) {
    setObjectName("ConsumablesUI");
    setAttribute(Qt::WA_StyledBackground);
    setProperty("role", "reminder");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 8, 12, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    Text_ConsumeName = kit::UserText(this, "Text_ConsumeName", "rowtitle");
    Text_ConsumeDay = kit::Value(this, "Text_ConsumeDay", "daysleft");
    Text_ConsumeDay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ConsumeSlider = new engine::ProgressFill(this);
    ConsumeSlider->setObjectName("ConsumeSlider");
    ConsumeSlider->setFixedHeight(10);
    grid->addWidget(Text_ConsumeName, 0, 0);
    grid->addWidget(Text_ConsumeDay, 0, 1);
    grid->addWidget(kit::Caption(new MyText(this, "Text_LeftCaption", "534"), "date"), 0, 2);
    grid->addWidget(ConsumeSlider, 1, 0, 1, 3);
    grid->setColumnStretch(0, 1);
}

void ConsumablesUI::OpenUI() {
    UI_Base::OpenUI();
    Refresh();
}

void ConsumablesUI::Refresh() {
    if (!_ChildData) return;
    const std::int64_t now = TickNow();
    const int left = consumables::DaysLeft(*_ChildData, now);
    Text_ConsumeName->setText(QString::fromStdString(_ChildData->strName));
    Text_ConsumeDay->setText(QString::number(left) + "D");
    ConsumeSlider->setValue(consumables::BarValue(*_ChildData, now));
    kit::ShowUrgency(Text_ConsumeDay, ConsumeSlider);
}
