/*
 * Builds two faces for a stocking row, the placed item and the add button, and shows one of them
 * at a refresh. The list that owns the row sets ChildData, bCreateNew and NoteData, and RefreshUI
 * draws from them. NoteData serves here as a kind and an identity: the row looks the record up in
 * Data_Center when it draws and again when it is clicked. A click on an item passes the record
 * found to Partners, and a click on the add face opens the stocking panel for the tank.
 */
#include "screens/aquariums/ui_aquarium_view_node.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/tick.h"
#include "engine/bind.h"
#include "screens/aquariums/aquarium_rules.h"
#include "screens/aquariums/ui_add_aquarium_list.h"
#include "screens/creatures/creature_badges.h"
#include "screens/kit/format.h"
#include "screens/kit/metrics.h"
#include "screens/kit/row_button.h"
#include "screens/kit/widgets.h"
#include "shell/navigation.h"
#include "store/data_center.h"

using namespace kit::metrics;

UI_Aquarium_View_Node::UI_Aquarium_View_Node(QWidget* parent) : UI_Base(parent) {
    REEF_VALUE(bCreateNew, bCreateNew);
    setObjectName("UI_Aquarium_View_Node");
    QVBoxLayout* outer = kit::Column(this, 0, 0);

    auto* item = REEF_NAMED(Btn_Info, new kit::RowButton(this));
    REEF_CLICK(item, BtnInfo_CallBack);
    item_ = item;
    auto* grid = new QGridLayout(item);
    grid->setContentsMargins(kCardPadding, kGap, kCardPadding, kGap);
    grid->setHorizontalSpacing(kRowGap);
    grid->setVerticalSpacing(kTightGap);
    REEF_FIELD(Image_Icon, kit::Image(item, "image", "Help", kTypePictureSide));
    // The picture spans both grid rows, so the name and the badges stand beside it.
    grid->addWidget(Image_Icon, 0, 0, 2, 1, Qt::AlignTop);
    REEF_FIELD(Text_Name, kit::UserText(item, "rowtitle", kTitleLines));
    grid->addWidget(Text_Name, 0, 1);
    REEF_FIELD(Text_Price, kit::Value(item, "fieldvalue"));
    Text_Price->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(Text_Price, 0, 2);
    auto* badges = kit::Row(kTightGap);
    // The equipment badge, then the creature type badges in the catalog's order.
    const auto types = creatures::TypeBadges(item);
    // RefreshUI picks badges by this order: equipment is element 0 and types[0] is element 1.
    REEF_ARRAY(Obj_Icon, creatures::Badge(item, txt::Equipment_212, "equipment"), types[0],
               types[1], types[2], types[3], types[4]);
    // Every badge has its place in the row, but a hidden widget takes no room in a Qt layout, so
    // the visible ones close up to the left.
    for (QWidget* badge : Obj_Icon) badges->addWidget(badge);
    REEF_FIELD(Obj_DeadIcon, creatures::Badge(item, txt::Dead_602, "dead"));
    REEF_FIELD(Obj_Sell, creatures::Badge(item, txt::Sold_605, "sold"));
    badges->addWidget(Obj_DeadIcon);
    badges->addWidget(Obj_Sell);
    badges->addStretch();
    grid->addLayout(badges, 1, 1);
    REEF_FIELD(Text_Day, kit::Value(item, "date"));
    Text_Day->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(Text_Day, 1, 2);
    grid->setColumnStretch(1, 1);
    outer->addWidget(item);

    auto* add = new kit::RowButton(this);
    REEF_FIELD(AddObj, static_cast<QWidget*>(add));
    REEF_CLICK(add, BtnAdd_CallBack);
    QHBoxLayout* addRow = kit::Row(add, kCardPadding, kInlineGap);
    addRow->addStretch();
    addRow->addWidget(kit::Image(add, "ui", "add", kIconSide));
    addRow->addWidget(kit::Caption(add, txt::AddLivestockOrEquipment_922, "rowtitle"));
    addRow->addStretch();
    add->setMinimumHeight(kButtonHeight + kGap);
    outer->addWidget(add);
    AddObj->hide();
}

void UI_Aquarium_View_Node::OpenUI() {
    UI_Base::OpenUI();
    RefreshUI();
}

void UI_Aquarium_View_Node::RefreshUI() {
    AddObj->setVisible(bCreateNew);
    item_->setVisible(!bCreateNew);
    if (bCreateNew || !NoteData) return;
    // A refreshed row may have shown another item before, so its badges are cleared first. The
    // dead mark has to go here because the equipment branch doesn't touch it.
    for (QWidget* badge : Obj_Icon) badge->hide();
    Obj_DeadIcon->hide();
    Data_Center& store = Data_Center::Instance();
    const std::int64_t now = TickNow();
    // The item as it is now, not as it was when placed.
    if (NoteData->nType == 1) {
        // NoteData->nType is the kind of the placement, 1 for a creature and 0 for equipment,
        // while creature->nType is the creature's own type.
        const auto creature = store.GetCreature(NoteData->nID);
        if (!creature) return;
        Obj_DeadIcon->setVisible(creature->bDead);
        Text_Price->setText(kit::Money(creature->nPrice));
        Text_Day->setText(kit::Days(aquariums::DaysSince(creature->CreateTime, now)));
        // Types 0 to 4 pass and light elements 1 to 5. Type 5 would ask for element 6, past the
        // end of the array, so it shows no badge, as does a negative type.
        if (creature->nType >= 0 && creature->nType + 1 < kBadges)
            Obj_Icon[creature->nType + 1]->show();
        kit::ShowItemPicture(Image_Icon, "icon", creature->strIcon,
                             store.GeCreatureIcon(creature->nType), kTypePictureSide);
        Text_Name->setText(QString::fromStdString(creature->strName));
        Obj_Sell->setVisible(creature->bSell);
    } else if (NoteData->nType == 0) {
        const auto item = store.GetEquipMent(NoteData->nID);
        if (!item) return;
        Text_Price->setText(kit::Money(item->nPrice));
        Text_Day->setText(kit::Days(aquariums::DaysSince(item->CreateTime, now)));
        // Equipment has this one badge whatever its type; item->nType goes only into the choice of
        // picture.
        Obj_Icon[0]->show();
        kit::ShowItemPicture(Image_Icon, "equip", item->strIcon, store.GeEquipMentIcon(item->nType),
                             kTypePictureSide);
        Text_Name->setText(QString::fromStdString(item->strName));
        Obj_Sell->setVisible(item->bSell);
    }
}

void UI_Aquarium_View_Node::BtnInfo_CallBack() {
    if (bCreateNew || !NoteData) return;
    if (!Partners) return;
    Data_Center& store = Data_Center::Instance();
    if (NoteData->nType == 1) {
        const auto creature = store.GetCreature(NoteData->nID);
        // The record is looked up anew, so a click on a creature that has left the store since the
        // row was drawn does nothing.
        if (creature) Partners->OpenCreature(creature);
    } else if (NoteData->nType == 0) {
        const auto item = store.GetEquipMent(NoteData->nID);
        if (item) Partners->OpenEquipment(item);
    }
}

void UI_Aquarium_View_Node::BtnAdd_CallBack() {
    // The overview sets ChildData on the add row too, which is how the panel learns the tank.
    if (auto* stocking = shell::Panel<UI_Add_Aquarium_list>()) stocking->Open(ChildData, Partners);
}
