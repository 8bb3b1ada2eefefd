#include "screens/creatures/ui_creature.h"

#include <QVBoxLayout>

#include "engine/bind.h"
#include "screens/kit/filtered_list.h"
#include "screens/kit/header_bar.h"
#include "screens/kit/stored_order.h"
#include "screens/kit/widgets.h"
#include "shell/navigation.h"
#include "store/data_center.h"

UI_Creature::UI_Creature(QWidget* parent) : UI_Base(parent) {
    REEF_VALUE(nShow_Fish, state_.nShow_Fish);
    REEF_VALUE(nShow_Shanhu, state_.nShow_Shanhu);
    REEF_VALUE(nShow_Other, state_.nShow_Other);
    REEF_VALUE(nShow_Live, state_.nShow_Live);
    REEF_VALUE(nShow_Sell, state_.nShow_Sell);
    REEF_VALUE(nHideCnt, nHideCnt_);
    setObjectName(NameOf(kId));
    Build();
    list_.BindLists(this);
}

void UI_Creature::Build() {
    kit::MakeScreen(this);
    QVBoxLayout* column = kit::Column(this, 0, 0);

    kit::HeaderBar header = kit::Header(this, txt::Livestock_213);
    REEF_CLICK(REEF_NAMED(Btn_Close, header.close), CloseUI);
    auto* all = REEF_NAMED(Btn_ShowAll,
                           header.Action(kit::TextButton(header.bar, txt::ShowAll_607, "link")));
    REEF_CLICK(all, Btn_ShowAll);
    auto* add =
        REEF_NAMED(Btn_Add, header.Action(kit::TextButton(header.bar, txt::Add_531, "primary")));
    REEF_CLICK(add, BtnAdd_CallBack);
    column->addWidget(header.bar);

    // "Creature_list" holds the filter bar and the list under it.
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("Creature_list"));
    QVBoxLayout* bodyColumn = kit::Column(body, 0, 0);
    bar_ = creatures::MakeFilterBar(body);
    bodyColumn->addWidget(bar_.Filter);
    // The faces keep the names of their paths; the fields are bound under their own names.
    auto face = [this](QWidget*& field, QWidget* widget, const char* name) {
        field = widget;
        BindField(QString::fromLatin1(name), widget);
    };
    face(Obj_FishOn, bar_.FishOn, "Obj_FishOn");
    face(Obj_FishOff, bar_.FishOff, "Obj_FishOff");
    face(Obj_shanhunon, bar_.shanhuOn, "Obj_shanhunon");
    face(Obj_shanhuoff, bar_.shanhuOff, "Obj_shanhuoff");
    face(Obj_otheron, bar_.otherOn, "Obj_otheron");
    face(Obj_otheroff, bar_.otherOff, "Obj_otheroff");
    face(Obj_LiveOn, bar_.LiveOn, "Obj_LiveOn");
    face(Obj_Liveoff, bar_.Liveoff, "Obj_Liveoff");
    face(Obj_Liveall, bar_.Liveall, "Obj_Liveall");
    FilterObj = bar_.sale;
    engine::BindArray(this, "FilterObj", FilterObj);
    REEF_CLICK(bar_.Btn_Fish, Btn_Fish_CallBack);
    REEF_CLICK(bar_.Btn_coral, Btn_shanhu_CallBack);
    REEF_CLICK(bar_.Btn_other, Btn_Other_CallBack);
    REEF_CLICK(bar_.Btn_dead, Btn_Live_CallBack);
    REEF_CLICK(bar_.Btn_sell, Btn_Sell_CallBack);

    BaseList = kit::FilteredList(this, body, txt::NoLivestockYetClick_627);
    REEF_FIELD(ChildPre, new Creature_Child(BaseList->Content()));
    ChildPre->hide();
    list_.Attach(BaseList, ChildPre);
    bodyColumn->addWidget(BaseList, 1);
    column->addWidget(body, 1);

    // The sub-panels, above the list in this order: the editor, the detail panel, and the note
    // editor that the detail panel opens.
    REEF_ALIAS(UI_AddEditUI, REEF_PANEL(_addeditUI, new UI_Creature_Add_edit(this)));
    REEF_ALIAS(UI_InfoUI, REEF_PANEL(_infoUI, new UI_Creature_info(this)));
    REEF_ALIAS(UI_NodeEditUI, REEF_PANEL(_nodeeditUI, new UI_Creature_Note_edit(this)));
    const creatures::Partners partners{_addeditUI, _infoUI, _nodeeditUI};
    _infoUI->Join(partners);
    ChildPre->Partners = partners;
}

bool UI_Creature::CheckIsShow(const std::vector<int>& _list, const Data_Creature& In) {
    return creatures::CheckIsShow(_list, In);
}

void UI_Creature::OpenUI() {
    UI_Base::OpenUI();
    BaseList->show();
    Data_Center& store = Data_Center::Instance();
    if (store.GetCreatureShow().empty()) {
        for (int value : creatures::kFirstFilters) store.SetCreatureShow(value);
    }
    InitBtnState(store.GetCreatureShow());
    RefreshUI();
}

void UI_Creature::CloseUI() {
    UI_Base::CloseUI();
    // A screen never shown has nothing open and leaves the dashboard as it is.
    if (!IsAwake()) return;
    _infoUI->CloseUI();
    _nodeeditUI->CloseUI();
    _addeditUI->CloseUI();
    ClearList();
    shell::Open(enum_UI::UI_main);
}

void UI_Creature::InitBtnState(const std::vector<int>& _List) {
    state_ = creatures::StateFromList(_List, state_);
    RefershStateBtn();
}

void UI_Creature::RefershStateBtn() { creatures::ShowState(bar_, state_); }

void UI_Creature::RefreshUI() {
    Data_Center& store = Data_Center::Instance();
    // The store sorts the list and repairs its identities, each a write of the whole save
    // record; a list that already stands so needs neither.
    if (!kit::InStoredOrder(store.GetAllCreature())) {
        store.SortCreatureList();
        store.CheckCreatureList();
    }
    const std::vector<int>& filters = store.GetCreatureShow();
    // The rows read a copy of the records that pass, so that a row filled while scrolling
    // never reaches past a list that changed since.
    records_.clear();
    nHideCnt_ = 0;
    for (const auto& creature : store.GetAllCreature()) {
        if (creature && creatures::CheckIsShow(filters, *creature)) {
            records_.push_back(creature);
        } else {
            ++nHideCnt_;
        }
    }
    kit::ShowHiddenCount(BaseList, nHideCnt_);
    list_.Refresh(
        static_cast<int>(records_.size()),
        [this](Creature_Child* row, int i) {
            row->ChildData = records_[static_cast<std::size_t>(i)];
        },
        [this](int i) { return records_[static_cast<std::size_t>(i)]->nID; });
}

void UI_Creature::ClearList() {
    records_.clear();
    list_.Clear();
}

void UI_Creature::Change(const creatures::ListEdit& edit) {
    RefershStateBtn();
    creatures::Apply(Data_Center::Instance(), edit);
    RefreshUI();
}

void UI_Creature::Btn_Fish_CallBack() {
    Change(creatures::Press(state_, creatures::FilterButton::Fish));
}

void UI_Creature::Btn_shanhu_CallBack() {
    Change(creatures::Press(state_, creatures::FilterButton::Coral));
}

void UI_Creature::Btn_Other_CallBack() {
    Change(creatures::Press(state_, creatures::FilterButton::Other));
}

void UI_Creature::Btn_Live_CallBack() {
    Change(creatures::Press(state_, creatures::FilterButton::Life));
}

void UI_Creature::Btn_Sell_CallBack() {
    Change(creatures::Press(state_, creatures::FilterButton::Sale));
}

void UI_Creature::Btn_ShowAll() {
    Data_Center& store = Data_Center::Instance();
    creatures::Store(store, creatures::kShowAllFilters);
    InitBtnState(store.GetCreatureShow());
    RefreshUI();
}

void UI_Creature::BtnAdd_CallBack() { _addeditUI->CreateNew(); }
