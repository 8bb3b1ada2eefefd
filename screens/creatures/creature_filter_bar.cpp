/*
 * Builds the filter buttons, draws their states and keeps those states in step with the store's
 * filter list. FilterControl::Build comes first, as it makes the bar that the other methods draw
 * on; Open or Load then reads the stored list into state_. A press changes state_ first and sends
 * the matching edit to the store, while ShowAll writes the store first and reads state_ back from
 * it. Both then call changed_; Open and Load do not, so their caller has to show the list itself.
 */
#include "screens/creatures/creature_filter_bar.h"

#include <QGridLayout>

#include "store/data_center.h"

#include "engine/bind.h"
#include "screens/kit/metrics.h"
#include "screens/kit/state_button.h"
#include "screens/kit/widgets.h"

namespace creatures {

using namespace kit::metrics;

namespace {

QPushButton* Named(QPushButton* button, const char* name) {
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

// Sets no face's visibility: all faces of a button exist side by side until ShowState picks among
// them.
FilterBar MakeFilterBar(QWidget* parent) {
    FilterBar bar;
    bar.Filter = new QWidget(parent);
    bar.Filter->setObjectName(QStringLiteral("Filter"));
    auto* list = new QWidget(bar.Filter);
    list->setObjectName(QStringLiteral("btn_list"));
    kit::Column(bar.Filter, 0, 0)->addWidget(list);

    const QString image = QStringLiteral("image");
    const QString ui = QStringLiteral("ui");
    bar.Btn_Fish = Named(kit::StateButton(list), "Btn_Fish");
    bar.FishOn = kit::Face(bar.Btn_Fish, txt::Fish_48, "img_on", image, "icon_fish_256");
    bar.FishOff = kit::Face(bar.Btn_Fish, txt::Fish_48, "img_off", image, "icon_fish_256", true);
    bar.Btn_coral = Named(kit::StateButton(list), "Btn_coral");
    bar.shanhuOn = kit::Face(bar.Btn_coral, txt::Coral_49, "img_on", image, "icon_coral_256");
    bar.shanhuOff =
        kit::Face(bar.Btn_coral, txt::Coral_49, "img_off", image, "icon_coral_256", true);
    bar.Btn_other = Named(kit::StateButton(list), "Btn_other");
    bar.otherOn = kit::Face(bar.Btn_other, txt::Other_40, "img_on", image, "icon_wujizhui_256");
    bar.otherOff =
        kit::Face(bar.Btn_other, txt::Other_40, "img_off", image, "icon_wujizhui_256", true);
    bar.Btn_dead = Named(kit::StateButton(list), "Btn_dead");
    bar.LiveOn = kit::Face(bar.Btn_dead, txt::Living_601, "img_life", ui, "life_alive");
    bar.Liveoff = kit::Face(bar.Btn_dead, txt::Dead_602, "img_dead", ui, "life_dead");
    bar.Liveall = kit::Face(bar.Btn_dead, txt::LivingDead_603, "img_All", ui, "life_both");
    bar.Btn_sell = Named(kit::StateButton(list), "Btn_sell");
    bar.sale = kit::SaleFaces(bar.Btn_sell);

    // The kinds on the first line, the two buttons that cycle and show-all on the second.
    auto* grid = new QGridLayout(list);
    grid->setContentsMargins(kScreenMargin, kGap, kScreenMargin, 0);
    grid->setHorizontalSpacing(kInlineGap);
    grid->setVerticalSpacing(kInlineGap);
    // Six columns let both lines fill the same width: three kinds of two columns each, then two
    // buttons of three.
    grid->addWidget(bar.Btn_Fish, 0, 0, 1, 2);
    grid->addWidget(bar.Btn_coral, 0, 2, 1, 2);
    grid->addWidget(bar.Btn_other, 0, 4, 1, 2);
    grid->addWidget(bar.Btn_dead, 1, 0, 1, 3);
    grid->addWidget(bar.Btn_sell, 1, 3, 1, 3);
    for (int column = 0; column < 6; ++column) grid->setColumnStretch(column, 1);
    return bar;
}

void ShowState(const FilterBar& bar, const FilterState& state) {
    bar.FishOn->setVisible(state.nShow_Fish == 1);
    bar.FishOff->setVisible(state.nShow_Fish == 0);
    bar.shanhuOn->setVisible(state.nShow_Shanhu == 1);
    bar.shanhuOff->setVisible(state.nShow_Shanhu == 0);
    bar.otherOn->setVisible(state.nShow_Other == 1);
    bar.otherOff->setVisible(state.nShow_Other == 0);
    // Life state 2 shows only Liveall, 1 only LiveOn and 0 only Liveoff; any other value would
    // hide all three.
    bar.Liveall->setVisible(state.nShow_Live == 2);
    bar.LiveOn->setVisible(state.nShow_Live == 1);
    bar.Liveoff->setVisible(state.nShow_Live == 0);
    kit::ShowOnly(bar.sale, state.nShow_Sell);
    for (QPushButton* kind : {bar.Btn_Fish, bar.Btn_coral, bar.Btn_other}) {
        const bool on = kind == bar.Btn_Fish    ? state.nShow_Fish == 1
                        : kind == bar.Btn_coral ? state.nShow_Shanhu == 1
                                                : state.nShow_Other == 1;
        kit::SetStyleProperty(kind, "on", on ? "true" : "false");
    }
}

void FilterControl::Build(engine::Behaviour* screen, QWidget* parent) {
    // Made before the tables below, which copy its pointers.
    bar_ = MakeFilterBar(parent);
    const struct {
        const char* name;
        const int* state;
    } values[] = {{"nShow_Fish", &state_.nShow_Fish},   {"nShow_Shanhu", &state_.nShow_Shanhu},
                  {"nShow_Other", &state_.nShow_Other}, {"nShow_Live", &state_.nShow_Live},
                  {"nShow_Sell", &state_.nShow_Sell}};
    for (const auto& value : values) {
        // The pointer is copied out of the local table, which is gone when the binding is read
        // later, and it points into state_. The binding thus gives the state at the time of
        // reading, and the control must not be moved or destroyed while the screen can still use
        // it.
        const int* state = value.state;
        screen->BindValue(QString::fromLatin1(value.name), [state] { return QVariant(*state); });
    }
    // The faces keep the names of their paths; the screen's fields are bound under their own.
    const struct {
        const char* name;
        QWidget* face;
    } faces[] = {{"Obj_FishOn", bar_.FishOn},       {"Obj_FishOff", bar_.FishOff},
                 {"Obj_shanhunon", bar_.shanhuOn},  {"Obj_shanhuoff", bar_.shanhuOff},
                 {"Obj_otheron", bar_.otherOn},     {"Obj_otheroff", bar_.otherOff},
                 {"Obj_LiveOn", bar_.LiveOn},       {"Obj_Liveoff", bar_.Liveoff},
                 {"Obj_Liveall", bar_.Liveall}};
    for (const auto& face : faces) screen->BindField(QString::fromLatin1(face.name), face.face);
    engine::BindArray(screen, "FilterObj", bar_.sale);
    const struct {
        QPushButton* button;
        const char* handler;
        FilterButton press;
    } buttons[] = {{bar_.Btn_Fish, "Btn_Fish_CallBack", FilterButton::Fish},
                   {bar_.Btn_coral, "Btn_shanhu_CallBack", FilterButton::Coral},
                   {bar_.Btn_other, "Btn_Other_CallBack", FilterButton::Other},
                   {bar_.Btn_dead, "Btn_Live_CallBack", FilterButton::Life},
                   {bar_.Btn_sell, "Btn_Sell_CallBack", FilterButton::Sale}};
    for (const auto& button : buttons) {
        // Copied for the same reason: the handler outlives the table.
        const FilterButton press = button.press;
        engine::Wire(screen, button.button, QString::fromLatin1(button.handler),
                     [this, press] { Press(press); });
    }
}

void FilterControl::Load(const std::vector<int>& stored) {
    // The old state_ goes in because a list without a sale value keeps the sale state from before.
    state_ = StateFromList(stored, state_, rank_);
    ShowState(bar_, state_);
}

void FilterControl::Open() {
    Data_Center& store = Data_Center::Instance();
    // An empty list would let every creature pass and yet draw the kinds as off and life as dead
    // only, so it is filled before loading.
    if (store.GetCreatureShow().empty()) {
        for (int value : kFirstFilters) store.SetCreatureShow(value);
    }
    Load(store.GetCreatureShow());
}

void FilterControl::Press(FilterButton button) {
    // The namespace is needed: inside the class, Press alone means this method, which takes no
    // state.
    const ListEdit edit = creatures::Press(state_, button);
    ShowState(bar_, state_);
    Apply(Data_Center::Instance(), edit);
    // Comes after Apply, so that the list is shown by the new filters.
    if (changed_) changed_();
}

void FilterControl::ShowAll() {
    Data_Center& store = Data_Center::Instance();
    // The values 1, 2, 3, 5 and 6 read back as all kinds on, life 2 and sale 0, under either rank.
    Store(store, kShowAllFilters);
    Load(store.GetCreatureShow());
    if (changed_) changed_();
}

}  // namespace creatures
