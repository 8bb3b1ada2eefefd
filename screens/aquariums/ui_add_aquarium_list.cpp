/*
 * Lists livestock and equipment on two tabs, for putting them into one tank or taking them out.
 * Open stores the tank and the screen to return to, then OpenUI sets up the filters and fills the
 * tab on show. Filter presses and tab changes lead to Refersh_Creature or Refresh_Equipment, which
 * gather the matching records into creatures_ or items_, count the rest in nHideCnt and refresh
 * the row list. The row callbacks read those vectors by index, so vector and list have to change
 * together.
 */
#include "screens/aquariums/ui_add_aquarium_list.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/bind.h"
#include "engine/controls.h"
#include "screens/equipment/equipment_rules.h"
#include "screens/kit/fields.h"
#include "screens/kit/filtered_list.h"
#include "screens/kit/header_bar.h"
#include "screens/kit/list_area.h"
#include "screens/kit/metrics.h"
#include "screens/kit/state_button.h"
#include "screens/kit/widgets.h"
#include "shell/navigation.h"
#include "store/data_center.h"

using namespace kit::metrics;

namespace {

// A tab button: its caption over the mark that shows while its tab is chosen.
QPushButton* Tab(QWidget* parent, MyText* caption, QWidget** selected) {
    QPushButton* button = kit::LayoutButton(parent);
    button->setProperty("role", "tab");
    QVBoxLayout* column = kit::Column(button, 0, kTightGap);
    column->setContentsMargins(0, kInlineGap, 0, 0);
    // The caption arrives as a child of the tab row and moves into the button, where the column
    // lays it out.
    caption->setParent(button);
    caption->setAlignment(Qt::AlignCenter);
    // Mouse events pass through the caption, so a press on the words is a press on the button.
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(caption);
    *selected = new QWidget(button);
    (*selected)->setObjectName("Selected");
    (*selected)->setProperty("role", "tabmark");
    (*selected)->setAttribute(Qt::WA_StyledBackground);
    (*selected)->setAttribute(Qt::WA_TransparentForMouseEvents);
    (*selected)->setFixedHeight(kTightGap);
    // The tab keeps its height while its mark is hidden.
    QSizePolicy keep = (*selected)->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    (*selected)->setSizePolicy(keep);
    column->addWidget(*selected);
    return button;
}

}  // namespace

// filter_ receives its callback before any widget exists. Refersh_Creature needs what Build makes,
// so the callback must not run until Build is done.
UI_Add_Aquarium_list::UI_Add_Aquarium_list(QWidget* parent)
    // Here 8 outranks 7 and 7 outranks 6, where the livestock screen ranks them the other way.
    : UI_Base(parent), filter_(creatures::SaleRank::UnsoldSoldAll, [this] { Refersh_Creature(); }) {
    REEF_VALUE(nSelType, nSelType);
    REEF_VALUE(EquipFilter, static_cast<int>(EquipFilter));
    REEF_VALUE(nHideCnt, nHideCnt);
    setObjectName(NameOf(kId));
    Build();
    // Comes after Build, where both lists are attached to their areas and template rows.
    creatureList_.BindLists(this, QStringLiteral("CreatureList"),
                            QStringLiteral("CreatureHideList"));
    equipList_.BindLists(this, QStringLiteral("EquipList"), QStringLiteral("EquipHideList"));
}

void UI_Add_Aquarium_list::Build() {
    kit::MakeScreen(this);
    QVBoxLayout* column = kit::Column(this, 0, 0);
    kit::HeaderBar header = kit::Header(this, txt::AddToTheTank_923);
    REEF_CLICK_CLOSE(REEF_NAMED(Btn_Close, header.close), BtnClose_CallBack);
    // Show-all clears the filter of the tab on show.
    auto* all = REEF_NAMED(Btn_ShowAll, header.Button(txt::ShowAll_607, "link"));
    engine::Wire(this, all, QStringLiteral("Btn_ShowAll"), [this] {
        // nSelType is read at the press, not when the button is wired, so the one button follows
        // the tab.
        if (nSelType == 1) {
            Btn_ShowAll_Creature();
        } else {
            Btn_ShowAll_Equip();
        }
    });
    column->addWidget(header.bar);

    // The tabs, and the dead toggle under them.
    auto* tabs = new QWidget(this);
    tabs->setObjectName("Tabs");
    QHBoxLayout* tabRow = kit::Row(tabs, 0, kInlineGap);
    tabRow->setContentsMargins(kScreenMargin, kInlineGap, kScreenMargin, 0);
    QWidget* creatureMark = nullptr;
    auto* creatureTab = REEF_NAMED(
        Btn_Creature, Tab(tabs, kit::Caption(tabs, txt::Livestock_213, "tab"), &creatureMark));
    REEF_FIELD(CreatureBtnObj, creatureMark);
    REEF_CLICK(creatureTab, BtnCreature_CallBack);
    auto* equipTab = REEF_NAMED(
        Btn_Equip, Tab(tabs, kit::Caption(tabs, txt::Equipment_212, "tab"), &equipBtnObj_));
    REEF_CLICK(equipTab, BtnEquip_CallBack);
    // Equal stretch gives both tabs half of the width, whatever the length of their captions.
    tabRow->addWidget(creatureTab, 1);
    tabRow->addWidget(equipTab, 1);
    column->addWidget(tabs);
    auto* deadRow = new QWidget(this);
    QVBoxLayout* deadColumn = kit::Column(deadRow, 0, 0);
    deadColumn->setContentsMargins(kScreenMargin, 0, kScreenMargin, 0);
    REEF_FIELD(Toggle_Dead, kit::ToggleRow(deadRow, txt::ShowDeadLivestock_924, deadColumn));
    // Qt sends toggled when the state really changes, by a press or by setChecked; opening a tank
    // with the same flag as the last one sends nothing.
    connect(Toggle_Dead, &QCheckBox::toggled, this, &UI_Add_Aquarium_list::ToggleDead_Change);
    column->addWidget(deadRow);

    // The creature tab: the livestock screen's filter bar over the list.
    creatureContent_ = new QWidget(this);
    creatureContent_->setObjectName("CreatureContent");
    QVBoxLayout* creatureColumn = kit::Column(creatureContent_, 0, 0);
    // Has to come before the uses of Bar below, which take their widgets from what is built here.
    filter_.Build(this, creatureContent_);
    creatureColumn->addWidget(filter_.Bar().Filter);
    FilterObj = filter_.Bar().sale;
    auto* creatureArea = new kit::ListArea(creatureContent_);
    REEF_FIELD(CreatureListObj, static_cast<QWidget*>(creatureArea));
    REEF_FIELD(CreaturePre, new UI_Aquarium_CreatureChild(creatureArea->Content()));
    // The template row stands for no record, so it is hidden and only handed to Attach below.
    CreaturePre->hide();
    creatureHidden_ = kit::HiddenCountLine(this, creatureArea);
    creatureList_.Attach(creatureArea, CreaturePre,
                         shell::RowPool<UI_Aquarium_CreatureChild>::Parking::InsideList);
    creatureColumn->addWidget(creatureArea, 1);
    column->addWidget(creatureContent_, 1);

    // The equipment tab: a sale filter of its own over the list.
    equipContent_ = new QWidget(this);
    equipContent_->setObjectName("EquipContent");
    QVBoxLayout* equipColumn = kit::Column(equipContent_, 0, 0);
    auto* equipBar = new QWidget(equipContent_);
    equipBar->setObjectName("Filter");
    QHBoxLayout* equipButtons = kit::Row(equipBar, 0, kInlineGap);
    equipButtons->setContentsMargins(kScreenMargin, kInlineGap, kScreenMargin, kInlineGap);
    QPushButton* sale = REEF_NAMED(Btn_Filter, kit::StateButton(equipBar));
    EquipFilterObj = kit::SaleFaces(sale);
    engine::BindArray(this, "EquipFilterObj", EquipFilterObj);
    REEF_CLICK(sale, Btn_FilterCall);
    equipButtons->addWidget(sale);
    equipButtons->addStretch();
    equipColumn->addWidget(equipBar);
    auto* equipArea = new kit::ListArea(equipContent_);
    REEF_FIELD(EquipListObj, static_cast<QWidget*>(equipArea));
    REEF_FIELD(EquipPre, new UI_Aquarium_EquipmentChild(equipArea->Content()));
    EquipPre->hide();
    equipHidden_ = kit::HiddenCountLine(this, equipArea);
    equipList_.Attach(equipArea, EquipPre,
                      shell::RowPool<UI_Aquarium_EquipmentChild>::Parking::InsideList);
    equipColumn->addWidget(equipArea, 1);
    column->addWidget(equipContent_, 1);
    equipContent_->hide();
    // Runs last because ShowTab touches the widgets of both tabs. It also sets the mark from which
    // OpenUI later reads the tab.
    ShowTab(true);
}

// The tank is stored before OpenUI runs, because OpenUI fills the panel from ChildData.
void UI_Add_Aquarium_list::Open(std::shared_ptr<Data_Aquarium> tank, TankSheets* sheets) {
    ChildData = std::move(tank);
    sheets_ = sheets;
    OpenUI();
}

void UI_Add_Aquarium_list::OpenUI() {
    UI_Base::OpenUI();
    raise();
    // Without a tank the panel still comes to the front, but its filters and rows are left alone.
    if (!ChildData) return;
    // Setting the toggle runs its listener with the same value, as a user's change would.
    Toggle_Dead->setChecked(ChildData->bShowDead);
    // Keeps the tab of the last opening. isVisibleTo asks whether the mark would show if this
    // panel did, so the answer holds even while the panel itself is hidden.
    nSelType = CreatureBtnObj->isVisibleTo(this) ? 1 : 0;
    filter_.Open();
    // Reset even when the livestock tab is on show, so a later change to equipment starts
    // unfiltered.
    EquipFilter = Type_EquipFilter::Type_All;
    SetFilterBtn();
    RefershUI();
}

void UI_Add_Aquarium_list::InitBtnState(const std::vector<int>& _List) { filter_.Load(_List); }

void UI_Add_Aquarium_list::RefershStateBtn() {
    creatures::ShowState(filter_.Bar(), filter_.State());
}

void UI_Add_Aquarium_list::SetFilterBtn() {
    // The filter's number picks the face, so the order of EquipFilterObj has to match the values
    // of Type_EquipFilter.
    kit::ShowOnly(EquipFilterObj, static_cast<int>(EquipFilter));
}

bool UI_Add_Aquarium_list::CheckIsShow(const std::vector<int>& _list, const Data_Creature& In) {
    return creatures::CheckIsShow(_list, In);
}

bool UI_Add_Aquarium_list::FilterEquip(const Data_Equipment& In) const {
    return equipment::FilterEquip(EquipFilter, In);
}

// Searches the tank's placements for one that matches in both kind and id, since a creature and an
// equipment item could carry the same number. If the only node has nType 1 and nID 5, IsShow(1, 5)
// is true and IsShow(0, 5) is false.
bool UI_Add_Aquarium_list::IsShow(int nType, std::int64_t Id) const {
    if (!ChildData) return false;
    return std::any_of(ChildData->NodeList.begin(), ChildData->NodeList.end(),
                       [&](const auto& node) { return node.nType == nType && node.nID == Id; });
}

// Switches the marks, the tab styles and the contents together. It neither fills a list nor sets
// nSelType, which stays with the callers.
void UI_Add_Aquarium_list::ShowTab(bool creaturesTab) {
    CreatureBtnObj->setVisible(creaturesTab);
    equipBtnObj_->setVisible(!creaturesTab);
    // The mark's parent is its tab button, as Tab made it, so the button is reached through the
    // mark.
    kit::SetStyleProperty(CreatureBtnObj->parentWidget(), "on", creaturesTab ? "true" : "false");
    kit::SetStyleProperty(equipBtnObj_->parentWidget(), "on", creaturesTab ? "false" : "true");
    creatureContent_->setVisible(creaturesTab);
    equipContent_->setVisible(!creaturesTab);
    CreatureListObj->setVisible(creaturesTab);
    EquipListObj->setVisible(!creaturesTab);
    // The driver reads the count line of the tab on show.
    QWidget* line = creaturesTab ? creatureHidden_ : equipHidden_;
    BindField(QStringLiteral("Hide_info"), line);
    // The search stays inside this line, so the label of the same name in the other tab is not
    // found by mistake.
    BindField(QStringLiteral("Hide_num"), line->findChild<QLabel*>(QStringLiteral("Hide_num")));
}

// Empties both lists but fills only the tab named by nSelType; the other holds no rows until it is
// chosen.
void UI_Add_Aquarium_list::RefershUI() {
    ClearCreatureList();
    ClearEquipList();
    if (nSelType == 1) {
        Refersh_Creature();
    } else {
        Refresh_Equipment();
    }
}

// Can run straight from filter_, without RefershUI before it, so it shows its tab and resets
// creatures_ and nHideCnt itself.
void UI_Add_Aquarium_list::Refersh_Creature() {
    ShowTab(true);
    Data_Center& store = Data_Center::Instance();
    // The test below uses the choices held in the store, not the state inside filter_.
    const std::vector<int>& filters = store.GetCreatureShow();
    creatures_.clear();
    nHideCnt = 0;
    for (const auto& creature : store.GetAllCreature()) {
        if (creature && CheckIsShow(filters, *creature)) {
            creatures_.push_back(creature);
        } else {
            // A null entry counts as hidden too: of 10 entries with 6 that pass, 3 that fail and 1
            // null, nHideCnt ends at 4.
            ++nHideCnt;
        }
    }
    // CreatureListObj is a plain QWidget pointer, but Build stored a ListArea in it, which is what
    // makes this cast valid.
    auto* area = static_cast<kit::ListArea*>(CreatureListObj);
    kit::ShowHiddenCount(area, nHideCnt);
    // The list gets the row count, a function that fills row i and one that gives the id of record
    // i. Both read creatures_ when called, so the vector must not change without another Refresh
    // or a Clear.
    creatureList_.Refresh(
        static_cast<int>(creatures_.size()),
        [this](UI_Aquarium_CreatureChild* row, int i) {
            row->ChildData = creatures_[static_cast<std::size_t>(i)];
            row->AquariumData = ChildData;
            // The 1 is the placement kind of creatures; with 0 the row would show the state of an
            // equipment item that has the same id.
            row->bShow = IsShow(1, row->ChildData->nID);
        },
        [this](int i) { return creatures_[static_cast<std::size_t>(i)]->nID; });
}

void UI_Add_Aquarium_list::Refresh_Equipment() {
    ShowTab(false);
    Data_Center& store = Data_Center::Instance();
    items_.clear();
    // Both tabs share this counter, so it describes whichever was filled last.
    nHideCnt = 0;
    for (const auto& item : store.GetAllEquipMent()) {
        if (item && FilterEquip(*item)) {
            items_.push_back(item);
        } else {
            ++nHideCnt;
        }
    }
    kit::ShowHiddenCount(static_cast<kit::ListArea*>(EquipListObj), nHideCnt);
    equipList_.Refresh(
        static_cast<int>(items_.size()),
        [this](UI_Aquarium_EquipmentChild* row, int i) {
            row->AquariumData = ChildData;
            row->ChildData = items_[static_cast<std::size_t>(i)];
            // Kind 0 is equipment, matching the kind under which such an item is placed.
            row->bShow = IsShow(0, row->ChildData->nID);
        },
        [this](int i) { return items_[static_cast<std::size_t>(i)]->nID; });
}

// Records and rows go as a pair: a row left behind would point past the end of the emptied vector.
void UI_Add_Aquarium_list::ClearCreatureList() {
    creatures_.clear();
    creatureList_.Clear();
}

void UI_Add_Aquarium_list::ClearEquipList() {
    items_.clear();
    equipList_.Clear();
}

void UI_Add_Aquarium_list::BtnCreature_CallBack() {
    // Set before the refresh, which reads it to decide which list to fill.
    nSelType = 1;
    RefershUI();
}

void UI_Add_Aquarium_list::BtnEquip_CallBack() {
    nSelType = 0;
    RefershUI();
}

// The livestock filter handlers only name the button pressed; filter_ does the rest and has
// Refersh_Creature as its callback.
void UI_Add_Aquarium_list::Btn_Fish_CallBack() { filter_.Press(creatures::FilterButton::Fish); }
void UI_Add_Aquarium_list::Btn_shanhu_CallBack() {
    filter_.Press(creatures::FilterButton::Coral);
}
void UI_Add_Aquarium_list::Btn_Other_CallBack() { filter_.Press(creatures::FilterButton::Other); }
void UI_Add_Aquarium_list::Btn_Live_CallBack() { filter_.Press(creatures::FilterButton::Life); }
void UI_Add_Aquarium_list::Btn_Sell_CallBack() { filter_.Press(creatures::FilterButton::Sale); }
void UI_Add_Aquarium_list::Btn_ShowAll_Creature() { filter_.ShowAll(); }

// The new filter is set before both calls, since the button's face and the list are each worked
// out from it. Refreshing equipment alone leaves the livestock rows as they are.
void UI_Add_Aquarium_list::Btn_FilterCall() {
    EquipFilter = equipment::NextFilter(EquipFilter);
    SetFilterBtn();
    Refresh_Equipment();
}

void UI_Add_Aquarium_list::Btn_ShowAll_Equip() {
    EquipFilter = Type_EquipFilter::Type_All;
    SetFilterBtn();
    Refresh_Equipment();
}

void UI_Add_Aquarium_list::ToggleDead_Change(bool bValue) {
    // The toggle can change before a tank is set, and then there is no record to write to.
    if (!ChildData) return;
    ChildData->bShowDead = bValue;
    RefershUI();
}

void UI_Add_Aquarium_list::BtnClose_CallBack() {
    // Nothing is saved on closing, because each row writes its placement when it is pressed.
    // Without sheets_ the press has no effect.
    if (sheets_) sheets_->BackToOverview();
}
