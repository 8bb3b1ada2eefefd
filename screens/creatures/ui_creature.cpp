#include "screens/creatures/ui_creature.h"

#include <QVBoxLayout>

#include "engine/bind.h"
#include "screens/kit/filtered_list.h"
#include "screens/kit/list_screen.h"
#include "screens/kit/stored_order.h"
#include "screens/kit/widgets.h"
#include "shell/navigation.h"
#include "store/data_center.h"

UI_Creature::UI_Creature(QWidget* parent)
    : UI_Base(parent), filter_(creatures::SaleRank::AllSoldUnsold, [this] { RefreshUI(); }) {
    REEF_VALUE(nHideCnt, nHideCnt_);
    setObjectName(NameOf(kId));
    Build();
    list_.BindLists(this);
}

void UI_Creature::Build() {
    kit::MakeScreen(this);
    kit::ListScreen screen(this, txt::Livestock_213);
    REEF_CLICK(REEF_NAMED(Btn_Close, screen.header.close), CloseUI);
    REEF_CLICK(REEF_NAMED(Btn_ShowAll, screen.header.Button(txt::ShowAll_607, "link")),
               Btn_ShowAll);
    REEF_CLICK(REEF_NAMED(Btn_Add, screen.header.Button(txt::Add_531, "primary")),
               BtnAdd_CallBack);

    // "Creature_list" holds the filter bar and the list under it.
    auto* body = screen.Body(new QWidget(this));
    body->setObjectName(QStringLiteral("Creature_list"));
    QVBoxLayout* bodyColumn = kit::Column(body, 0, 0);
    filter_.Build(this, body);
    bodyColumn->addWidget(filter_.Bar().Filter);
    BaseList = kit::FilteredList(this, body, txt::NoLivestockYetClick_627);
    REEF_FIELD(ChildPre, list_.MakeTemplate(BaseList));
    bodyColumn->addWidget(BaseList, 1);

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
    filter_.Open();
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

void UI_Creature::InitBtnState(const std::vector<int>& _List) { filter_.Load(_List); }

void UI_Creature::RefershStateBtn() { creatures::ShowState(filter_.Bar(), filter_.State()); }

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

void UI_Creature::Btn_Fish_CallBack() { filter_.Press(creatures::FilterButton::Fish); }
void UI_Creature::Btn_shanhu_CallBack() { filter_.Press(creatures::FilterButton::Coral); }
void UI_Creature::Btn_Other_CallBack() { filter_.Press(creatures::FilterButton::Other); }
void UI_Creature::Btn_Live_CallBack() { filter_.Press(creatures::FilterButton::Life); }
void UI_Creature::Btn_Sell_CallBack() { filter_.Press(creatures::FilterButton::Sale); }
void UI_Creature::Btn_ShowAll() { filter_.ShowAll(); }

void UI_Creature::BtnAdd_CallBack() { _addeditUI->CreateNew(); }
