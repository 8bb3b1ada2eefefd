#include "screens/equipment/ui_equipment.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "engine/bind.h"
#include "screens/equipment/equipment_rules.h"
#include "screens/kit/filtered_list.h"
#include "screens/kit/list_screen.h"
#include "screens/kit/metrics.h"
#include "screens/kit/state_button.h"
#include "screens/kit/stored_order.h"
#include "screens/kit/widgets.h"
#include "shell/navigation.h"
#include "store/data_center.h"

using namespace kit::metrics;

UI_Equipment::UI_Equipment(QWidget* parent) : UI_Base(parent) {
    REEF_VALUE(NowFilter, static_cast<int>(NowFilter_));
    REEF_VALUE(nHideCnt, nHideCnt_);
    setObjectName(NameOf(kId));
    Build();
    list_.BindLists(this);
}

void UI_Equipment::Build() {
    kit::MakeScreen(this);
    kit::ListScreen screen(this, txt::Equipment_212);
    REEF_CLICK(REEF_NAMED(Btn_Close, screen.header.close), CloseUI);
    REEF_CLICK(REEF_NAMED(Btn_ShowAll, screen.header.Button(txt::ShowAll_607, "link")),
               Btn_ShowAll);
    REEF_CLICK(REEF_NAMED(Btn_Add, screen.header.Button(txt::Add_531, "primary")),
               BtnAdd_CallBack);

    // "Equipment_list" holds the filter button and the list under it.
    auto* body = screen.Body(REEF_NAMED(Equipment_list, new QWidget(this)));
    QVBoxLayout* bodyColumn = kit::Column(body, 0, 0);
    auto* filter = REEF_NAMED(Btn_Filter, kit::StateButton(body));
    FilterObj = kit::SaleFaces(filter);
    engine::BindArray(this, "FilterObj", FilterObj);
    REEF_CLICK(filter, Btn_FilterCall);
    QHBoxLayout* bar = kit::Row(kInlineGap);
    bar->setContentsMargins(kScreenMargin, kGap, kScreenMargin, 0);
    bar->addWidget(filter);
    bar->addStretch();
    bodyColumn->addLayout(bar);

    BaseList = kit::FilteredList(this, body, txt::NoEquipmentYetClick_705);
    REEF_FIELD(ChildPre, list_.MakeTemplate(BaseList));
    bodyColumn->addWidget(BaseList, 1);

    // The sub-panels, above the list in this order: the editor, the detail panel, and the note
    // editor that the detail panel opens.
    REEF_ALIAS(UI_AddEditUI, REEF_PANEL(_addeditUI, new UI_Equipment_Add_edit(this)));
    REEF_ALIAS(UI_Info, REEF_PANEL(_Info, new UI_Equipment_info(this)));
    REEF_ALIAS(UI_NodeEdit, REEF_PANEL(_NodeEdit, new UI_Equipment_Note_edit(this)));
    const equipment::Partners partners{_addeditUI, _Info, _NodeEdit};
    _Info->Join(partners);
    _addeditUI->ListChanged = [this] { RefreshUI(); };
    ChildPre->Partners = partners;
}

bool UI_Equipment::FilterEquip(const Data_Equipment& In) const {
    return equipment::FilterEquip(NowFilter_, In);
}

void UI_Equipment::OpenUI() {
    UI_Base::OpenUI();
    _addeditUI->CloseUI();
    _Info->CloseUI();
    _NodeEdit->CloseUI();
    BaseList->show();
    NowFilter_ = Type_EquipFilter::Type_All;
    SetFilterBtn();
    RefreshUI();
}

void UI_Equipment::CloseUI() {
    // A screen never shown has nothing open and leaves the dashboard as it is.
    if (!IsAwake()) return;
    UI_Base::CloseUI();
    _addeditUI->CloseUI();
    _Info->CloseUI();
    _NodeEdit->CloseUI();
    ClearList();
    shell::Open(enum_UI::UI_main);
}

void UI_Equipment::SetFilterBtn() { kit::ShowOnly(FilterObj, static_cast<int>(NowFilter_)); }

void UI_Equipment::RefreshUI() {
    Data_Center& store = Data_Center::Instance();
    // The store sorts the list and repairs its identities, each a write of the whole save
    // record; a list that already stands so needs neither.
    if (!kit::InStoredOrder(store.GetAllEquipMent())) {
        store.SortEquipList();
        store.CheckEquipList();
    }
    RefreshList();
}

void UI_Equipment::RefreshList() {
    // The rows read a copy of the items that pass, so that a row filled while scrolling never
    // reaches past a list that changed since.
    records_.clear();
    nHideCnt_ = 0;
    for (const auto& item : Data_Center::Instance().GetAllEquipMent()) {
        if (item && FilterEquip(*item)) {
            records_.push_back(item);
        } else {
            ++nHideCnt_;
        }
    }
    kit::ShowHiddenCount(BaseList, nHideCnt_);
    list_.Refresh(
        static_cast<int>(records_.size()),
        [this](Equipment_Child* row, int i) {
            row->ChildData = records_[static_cast<std::size_t>(i)];
        },
        [this](int i) { return records_[static_cast<std::size_t>(i)]->nID; });
}

void UI_Equipment::ClearList() {
    records_.clear();
    list_.Clear();
}

void UI_Equipment::Btn_FilterCall() {
    NowFilter_ = equipment::NextFilter(NowFilter_);
    SetFilterBtn();
    RefreshList();
}

void UI_Equipment::Btn_ShowAll() {
    NowFilter_ = Type_EquipFilter::Type_All;
    SetFilterBtn();
    RefreshUI();
}

void UI_Equipment::BtnAdd_CallBack() {
    _addeditUI->CreateNew();
    _Info->CloseUI();
    _NodeEdit->CloseUI();
}
