#include "screens/dashboard/consumable_child.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "records/tick.h"
#include "screens/dashboard/consumable_days.h"
#include "screens/dashboard/ui_consumables.h"
#include "screens/dashboard/ui_consumables_add_edit.h"
#include "screens/pickers/screen_kit.h"

ConsumableChild::ConsumableChild(QWidget* parent) : UI_Base(parent) {
    setObjectName("ConsumableChild");
    setAttribute(Qt::WA_StyledBackground);
    setProperty("role", "row");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(14, 12, 8, 12);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    Text_Name = kit::UserText(this, "Text_Name", "rowtitle");
    Text_Note = kit::UserText(this, "Text_Note", "note");
    Text_Date = kit::Value(this, "Text_Date", "date");
    Text_Time = kit::Value(this, "Text_Time", "daysleft");
    Text_Time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text_Day = kit::Value(this, "Text_Day", "date");
    Text_Day->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Slider = new engine::ProgressFill(this);
    Slider->setObjectName("Slider");
    Slider->setFixedHeight(10);
    auto* edit = kit::IconButton(this, "Btn_Edit", "edit", "flat");
    connect(edit, &QPushButton::clicked, this, &ConsumableChild::Btn_Edit_CallBack);

    // Name and days left on top, the note, then the start date and the days in use, the bar
    // last.
    auto* left = new QHBoxLayout;
    left->setSpacing(4);
    left->addStretch();
    left->addWidget(Text_Time);
    left->addWidget(kit::Caption(new MyText(this, "Text_LeftCaption", "534"), "date"));
    auto* used = new QHBoxLayout;
    used->setSpacing(4);
    used->addStretch();
    used->addWidget(kit::Caption(new MyText(this, "Text_UsedCaption", "533"), "date"));
    used->addWidget(Text_Day);
    grid->addWidget(Text_Name, 0, 0);
    grid->addLayout(left, 0, 1);
    grid->addWidget(edit, 0, 2, 4, 1, Qt::AlignTop);
    grid->addWidget(Text_Note, 1, 0, 1, 2);
    grid->addWidget(Text_Date, 2, 0);
    grid->addLayout(used, 2, 1);
    grid->addWidget(Slider, 3, 0, 1, 2);
    grid->setColumnStretch(0, 1);
}

void ConsumableChild::OpenUI() {
    UI_Base::OpenUI();
    RefreshUI();
}

void ConsumableChild::RefreshUI() {
    if (!_Child) return;
    const std::int64_t now = TickNow();
    Text_Day->setText(QString::number(consumables::DaysUsed(*_Child, now)) + "D");
    Text_Name->setText(QString::fromStdString(_Child->strName));
    Text_Time->setText(QString::number(consumables::DaysLeft(*_Child, now)) + "D");
    Text_Note->setText(QString::fromStdString(_Child->strNote));
    Text_Note->setVisible(!_Child->strNote.empty());
    Text_Date->setText(QString::fromStdString(FormatDisplayDate(_Child->CreateTime)));
    Slider->setValue(consumables::BarValue(*_Child, now));
    kit::ShowUrgency(Text_Time, Slider);
}

void ConsumableChild::Btn_Edit_CallBack() {
    if (!TopUI || !TopUI->_EditUI) return;
    TopUI->_EditUI->_ChildData = _Child;
    TopUI->_EditUI->bCreateNew = false;
    TopUI->_EditUI->OpenUI();
}
