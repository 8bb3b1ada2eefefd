#include "screens/creatures/creature_child.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "engine/bind.h"
#include "records/tick.h"
#include "screens/creatures/creature_badges.h"
#include "screens/creatures/ui_creature.h"
#include "screens/kit/format.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"
#include "shell/navigation.h"
#include "store/data_center.h"

using namespace kit::metrics;

Creature_Child::Creature_Child(QWidget* parent) : UI_Base(parent) {
    setObjectName(QStringLiteral("Creature_Child"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("role", "row");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kCardPadding, kGap, kInlineGap, kGap);
    grid->setHorizontalSpacing(kRowGap);
    grid->setVerticalSpacing(kTightGap);

    REEF_FIELD(Image_Icon, kit::Image(this, "image", {}, kTypePictureSide));
    REEF_FIELD(Text_Name, kit::UserText(this, "rowtitle", kTitleLines));
    REEF_FIELD(Text_Desc, kit::UserText(this, "note", kTitleLines));
    REEF_FIELD(Text_Percent, kit::Value(this, "price"));
    REEF_FIELD(Text_Day, kit::Value(this, "date"));

    // The type badge, the days since purchase and the price.
    auto* facts = kit::Row(kInlineGap);
    REEF_ARRAY(Obj_Icon, creatures::TypeBadges(this));
    for (QWidget* badge : Obj_Icon) facts->addWidget(badge);
    facts->addLayout(kit::Around(this, "610", Text_Day, "date"));
    facts->addStretch();
    facts->addWidget(Text_Percent);

    // Dead: the mark and the days it lived after purchase.
    REEF_FIELD(DeadObj, new QWidget(this));
    REEF_FIELD(Text_DieDay, kit::Value(DeadObj, "date"));
    QHBoxLayout* dead = kit::Row(DeadObj, 0, kInlineGap);
    QWidget* deadMark = creatures::Badge(DeadObj, "602", "dead");
    deadMark->show();
    dead->addWidget(deadMark);
    dead->addLayout(kit::Around(DeadObj, "608", Text_DieDay, "date"));
    dead->addStretch();

    // Sold: the mark, the sale price and the days kept until the sale.
    REEF_FIELD(Obj_sell, new QWidget(this));
    REEF_FIELD(Text_sellPric, kit::Value(Obj_sell, "income"));
    REEF_FIELD(Text_OwnDay, kit::Value(Obj_sell, "date"));
    QHBoxLayout* sold = kit::Row(Obj_sell, 0, kInlineGap);
    QWidget* soldMark = creatures::Badge(Obj_sell, "605", "sold");
    soldMark->show();
    sold->addWidget(soldMark);
    sold->addLayout(kit::Around(Obj_sell, "609", Text_sellPric, "date"));
    sold->addStretch();
    sold->addWidget(Text_OwnDay);

    REEF_FIELD(Btn_Edit, kit::IconButton(this, "edit", "flat"));
    REEF_CLICK(Btn_Edit, BtnEdit_CallBack);
    REEF_FIELD(Btn_Info, kit::IconButton(this, "info", "flat"));
    REEF_CLICK(Btn_Info, BtnInfo_CallBack);
    side_ = kit::Column(0);
    side_->addWidget(Btn_Edit);
    side_->addWidget(Btn_Info);
    side_->addStretch();

    grid->addWidget(Image_Icon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(Text_Name, 0, 1);
    grid->addWidget(Text_Desc, 1, 1);
    grid->addLayout(facts, 2, 0, 1, 2);
    grid->addWidget(DeadObj, 3, 0, 1, 2);
    grid->addWidget(Obj_sell, 4, 0, 1, 2);
    grid->addLayout(side_, 0, 2, 5, 1);
    grid->setColumnStretch(1, 1);
}

void Creature_Child::OpenUI() {
    UI_Base::OpenUI();
    RefreshUI();
}

void Creature_Child::RefreshUI() {
    if (!ChildData) return;
    const Data_Creature& c = *ChildData;
    Text_Name->setText(QString::fromStdString(c.strName));
    Text_Desc->setText(QString::fromStdString(c.strVariety));
    Text_Desc->setVisible(!c.strVariety.empty());
    DeadObj->setVisible(c.bDead);
    Text_DieDay->setVisible(c.bDead);
    if (c.bDead) Text_DieDay->setText(kit::DayWords(DayCount(c.DeadTime, c.CreateTime)));
    Obj_sell->setVisible(c.bSell);
    if (c.bSell) {
        Text_sellPric->setText(kit::Whole(c.nSellPrice));
        Text_OwnDay->setText(kit::Kept(DayCount(c.SellTime, c.CreateTime)));
    } else {
        Text_OwnDay->setText(QString());
    }
    Text_Day->setText(kit::DayWords(DayCount(TickNow(), c.CreateTime)));
    kit::ShowOnly(Obj_Icon, c.nType);
    kit::ShowItemPicture(Image_Icon, "icon", c.strIcon, Data_Center::Instance().GeCreatureIcon(c.nType),
                         kTypePictureSide);
    Text_Percent->setText(kit::Money(c.nPrice));
}

void Creature_Child::BtnEdit_CallBack() {
    if (auto* screen = shell::Panel<UI_Creature>()) screen->UI_AddEditUI()->Edit(ChildData);
}

void Creature_Child::BtnInfo_CallBack() {
    if (auto* screen = shell::Panel<UI_Creature>()) screen->UI_InfoUI()->Open(ChildData, false);
}
