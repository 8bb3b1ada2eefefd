/*
 * Shows the consumables as a list of reused rows, with an undo line below and the editor as a
 * child pop-up. RefreshUI is the centre: opening the screen, Done on a row and a successful undo
 * all lead to it, and it takes a new copy of the store's list before the rows are filled. The row
 * callbacks index records_, so records_ must be replaced before list_ is refreshed and not changed
 * elsewhere.
 */
#include "screens/dashboard/ui_consumables.h"

#include "engine/bind.h"
#include "screens/dashboard/consumable_done.h"
#include "screens/dashboard/ui_consumables_add_edit.h"
#include "screens/kit/list_screen.h"
#include "screens/kit/widgets.h"
#include "shell/navigation.h"
#include "store/data_center.h"

UI_Consumables::UI_Consumables(QWidget* parent) : UI_Base(parent) {
    REEF_VALUE(nShowIndex, list_.pool.nShowIndex);
    setObjectName(NameOf(kId));
    Build();
    // Comes after Build, which makes the area and the row template that list_ works with.
    list_.BindLists(this);
}

void UI_Consumables::Build() {
    kit::MakeScreen(this);
    kit::ListScreen screen(this, txt::Consumables_519);
    REEF_CLICK(REEF_NAMED(Btn_Close, screen.header.close), Btn_CloseCallBacl);
    REEF_CLICK(REEF_NAMED(Btn_Add, screen.header.Button(txt::Add_531, "primary")), Btn_AddCallBack);
    auto* area = REEF_NAMED(Consume_list, screen.List(this, txt::NoConsumablesYetClick_532));
    REEF_FIELD(Obj_Pre, list_.MakeTemplate(area));
    REEF_FIELD(Obj_Undo, screen.Below(new kit::UndoLine(this)));
    REEF_CLICK(Obj_Undo->Button(), BtnUndo_CallBack);
    REEF_PANEL(_EditUI, new UI_Consumables_add_edit(this));
}

void UI_Consumables::OpenUI() {
    UI_Base::OpenUI();
    RefreshUI();
}

void UI_Consumables::RefreshUI() {
    // The rows read a copy of the list, so that a row filled while scrolling never reaches
    // past a list that changed since.
    records_ = Data_Center::Instance().GetConsumableList();
    // The last callback maps an index to its record's nID, the same id the editor gives to
    // RevealSaved after a save.
    list_.Refresh(
        static_cast<int>(records_.size()),
        [this](ConsumableChild* row, int i) {
            row->_Child = records_[static_cast<std::size_t>(i)];
            row->Editor = _EditUI;
            row->OnDone = [this](const std::shared_ptr<Data_Consumables>& record) {
                consumables::Done(record, Obj_Undo);
                RefreshUI();
            };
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
    // The rows are read again only when Undo reports true.
    if (Obj_Undo->Undo()) RefreshUI();
}

void UI_Consumables::hideEvent(QHideEvent* event) {
    UI_Base::hideEvent(event);
    // Only a hide of the list itself, not of a window or canvas above it.
    if (isHidden() && _EditUI) _EditUI->CloseUI();
}
