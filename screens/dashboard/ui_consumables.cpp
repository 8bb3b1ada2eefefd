#include "screens/dashboard/ui_consumables.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "screens/dashboard/ui_consumables_add_edit.h"
#include "screens/pickers/screen_kit.h"
#include "shell/enum_ui.h"
#include "shell/ui_main_menu.h"
#include "store/data_center.h"

UI_Consumables::UI_Consumables(QWidget* parent) : UI_Base(parent) {
    setObjectName("UI_Consumables");
    Build();
    pool_.SetTemplate(Obj_Pre);
    pool_.BindLists(this);
    BindField("_EditUI", _EditUI);
}

void UI_Consumables::Build() {
    kit::MakeScreen(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    header->setObjectName("Header");
    header->setAttribute(Qt::WA_StyledBackground);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(8, 8, 16, 8);
    auto* close = kit::IconButton(header, "Btn_Close", "close", "flat");
    connect(close, &QPushButton::clicked, this, &UI_Consumables::Btn_CloseCallBacl);
    headerRow->addWidget(close);
    headerRow->addWidget(kit::Caption(new MyText(header, "Text_Title", "519"), "title"), 1);
    auto* add = kit::TextButton(header, "Btn_Add", new MyText(nullptr, "Text", "531"), "primary");
    connect(add, &QPushButton::clicked, this, &UI_Consumables::Btn_AddCallBack);
    headerRow->addWidget(add);
    column->addWidget(header);

    QScrollArea* scroll = nullptr;
    QWidget* content = kit::ScrollContent(this, &scroll);
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(16, 12, 16, 16);
    contentColumn->setSpacing(10);
    auto* list = new QWidget(content);
    list->setObjectName("Consume_list");
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(10);
    Obj_Pre = new ConsumableChild(list);
    Obj_Pre->setObjectName("Obj_Pre");
    Obj_Pre->hide();
    listColumn->addWidget(Obj_Pre);
    contentColumn->addWidget(list);
    MyText* empty = kit::Caption(new MyText(content, "Text_Empty", "532"), "hint");
    empty->setAlignment(Qt::AlignCenter);
    emptyHint_ = empty;
    contentColumn->addWidget(emptyHint_);
    contentColumn->addStretch();
    column->addWidget(scroll, 1);

    _EditUI = new UI_Consumables_add_edit(this);
    _EditUI->hide();
}

void UI_Consumables::OpenUI() {
    UI_Base::OpenUI();
    RefreshUI();
}

void UI_Consumables::RefreshUI() {
    ClearList();
    const auto& records = Data_Center::Instance().GetConsumableList();
    for (int i = 0; i < static_cast<int>(records.size()); ++i) {
        ConsumableChild* row = GetFree();
        row->_Child = records[i];
        shell::SetSiblingIndex(row, i);
        row->TopUI = this;
        row->OpenUI();
    }
    emptyHint_->setVisible(records.empty());
}

void UI_Consumables::ClearList() { pool_.Clear(); }

ConsumableChild* UI_Consumables::GetFree() { return pool_.GetFree(); }

void UI_Consumables::Btn_AddCallBack() {
    _EditUI->_ChildData = std::make_shared<Data_Consumables>();
    _EditUI->bCreateNew = true;
    _EditUI->OpenUI();
}

void UI_Consumables::Btn_CloseCallBacl() {
    CloseUI();
    if (!UI_MainMenu::instance) return;
    if (UI_Base* dashboard = UI_MainMenu::instance->GetUI(enum_UI::UI_main)) dashboard->OpenUI();
}

void UI_Consumables::hideEvent(QHideEvent* event) {
    UI_Base::hideEvent(event);
    // Only a hide of the list itself, not of a window or canvas above it.
    if (isHidden() && _EditUI) _EditUI->CloseUI();
}
