#include "screens/dashboard/ui_consumables.h"

#include <QVBoxLayout>

#include "engine/bind.h"
#include "screens/dashboard/ui_consumables_add_edit.h"
#include "screens/kit/header_bar.h"
#include "screens/kit/list_area.h"
#include "screens/kit/widgets.h"
#include "shell/navigation.h"
#include "store/data_center.h"

UI_Consumables::UI_Consumables(QWidget* parent) : UI_Base(parent) {
    setObjectName(NameOf(kId));
    Build();
    list_.BindLists(this);
}

void UI_Consumables::Build() {
    kit::MakeScreen(this);
    QVBoxLayout* column = kit::Column(this, 0, 0);

    kit::HeaderBar header = kit::Header(this, "519");
    REEF_CLICK(REEF_NAMED(Btn_Close, header.close), Btn_CloseCallBacl);
    auto* add = REEF_NAMED(Btn_Add, header.Action(kit::TextButton(header.bar, "531", "primary")));
    REEF_CLICK(add, Btn_AddCallBack);
    column->addWidget(header.bar);

    auto* area = REEF_NAMED(Consume_list, new kit::ListArea(this));
    REEF_FIELD(Obj_Pre, new ConsumableChild(area->Content()));
    Obj_Pre->hide();
    MyText* empty = REEF_NAMED(Text_Empty, kit::Caption(area->Content(), "532", "hint"));
    empty->setAlignment(Qt::AlignCenter);
    area->SetEmptyHint(empty);
    list_.Attach(area, Obj_Pre);
    column->addWidget(area, 1);
    REEF_FIELD(Obj_Undo, new kit::UndoLine(this));
    REEF_CLICK(Obj_Undo->Button(), BtnUndo_CallBack);
    column->addWidget(Obj_Undo);

    REEF_FIELD(_EditUI, new UI_Consumables_add_edit(this));
    _EditUI->hide();
}

void UI_Consumables::OpenUI() {
    UI_Base::OpenUI();
    RefreshUI();
}

void UI_Consumables::RefreshUI() {
    // The rows read a copy of the list, so that a row filled while scrolling never reaches
    // past a list that changed since.
    records_ = Data_Center::Instance().GetConsumableList();
    list_.Refresh(
        static_cast<int>(records_.size()),
        [this](ConsumableChild* row, int i) {
            row->_Child = records_[static_cast<std::size_t>(i)];
            row->TopUI = this;
        },
        [this](int i) { return records_[static_cast<std::size_t>(i)]->nID; });
}

void UI_Consumables::ClearList() { list_.pool.Clear(); }

ConsumableChild* UI_Consumables::GetFree() { return list_.pool.GetFree(); }

void UI_Consumables::Btn_AddCallBack() { _EditUI->CreateNew(); }

void UI_Consumables::Btn_CloseCallBacl() {
    CloseUI();
    shell::Open(enum_UI::UI_main);
}

void UI_Consumables::BtnUndo_CallBack() {
    if (Obj_Undo->Undo()) RefreshUI();
}

void UI_Consumables::hideEvent(QHideEvent* event) {
    UI_Base::hideEvent(event);
    // Only a hide of the list itself, not of a window or canvas above it.
    if (isHidden() && _EditUI) _EditUI->CloseUI();
}
