#include "screens/creatures/creature_filter_bar.h"

#include <QGridLayout>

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

}  // namespace creatures
