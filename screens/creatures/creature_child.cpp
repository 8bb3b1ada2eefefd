/*
 * Builds and fills one creature row: the constructor adds a type badge and a dead line to the
 * shared item row, and RefreshUI fills them from ChildData. ChildData has to be set first, since
 * without it RefreshUI leaves the row as it stands.
 */
#include "screens/creatures/creature_child.h"

#include <QHBoxLayout>

#include "core/tick.h"
#include "engine/bind.h"
#include "screens/creatures/creature_badges.h"
#include "screens/creatures/ui_creature_add_edit.h"
#include "screens/creatures/ui_creature_info.h"
#include "screens/kit/format.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"
#include "shell/navigation.h"
#include "store/data_center.h"

using namespace kit::metrics;

Creature_Child::Creature_Child(QWidget* parent) : kit::ItemRow(parent, txt::BoughtAgo_610) {
    setObjectName(QStringLiteral("Creature_Child"));
    REEF_FIELD(Text_Percent, Price());
    // The type badge leads the line of days and price.
    REEF_ARRAY(Obj_Icon, creatures::TypeBadges(this));
    // Each badge goes in at position 0, so running from the last to the first leaves Obj_Icon[0]
    // leftmost.
    for (int i = static_cast<int>(Obj_Icon.size()) - 1; i >= 0; --i)
        Facts()->insertWidget(0, Obj_Icon[static_cast<std::size_t>(i)]);

    // Dead: the mark and the days it lived after purchase.
    REEF_FIELD(DeadObj, new QWidget(this));
    REEF_FIELD(Text_DieDay, kit::Value(DeadObj, "date"));
    QHBoxLayout* dead = kit::Row(DeadObj, 0, kInlineGap);
    QWidget* deadMark = creatures::Badge(DeadObj, txt::Dead_602, "dead");
    // Badge returns its label hidden, so without this call the mark would stay away even when
    // DeadObj shows.
    deadMark->show();
    dead->addWidget(deadMark);
    dead->addLayout(kit::Around(DeadObj, txt::Lived_608, Text_DieDay, "date"));
    dead->addStretch();
    Grid()->addWidget(DeadObj, 3, 0, 1, 2);
}

void Creature_Child::RefreshUI() {
    if (!ChildData) return;
    const Data_Creature& c = *ChildData;
    ShowItem({&c.strName, &c.strVariety, c.CreateTime, c.bSell, c.SellTime, c.nSellPrice, c.nPrice,
              "icon", &c.strIcon, Data_Center::Instance().GeCreatureIcon(c.nType)});
    DeadObj->setVisible(c.bDead);
    Text_DieDay->setVisible(c.bDead);
    // Counted from purchase to death; for a living creature the old text stays, hidden.
    if (c.bDead) Text_DieDay->setText(kit::DayWords(DayCount(c.DeadTime, c.CreateTime)));
    kit::ShowOnly(Obj_Icon, c.nType);
}

void Creature_Child::BtnEdit_CallBack() {
    // The tank screen gives no editor, and the press then does nothing.
    if (Partners.editor) Partners.editor->Edit(ChildData);
}

void Creature_Child::BtnInfo_CallBack() {
    if (Partners.info) Partners.info->Open(ChildData, false);
}
