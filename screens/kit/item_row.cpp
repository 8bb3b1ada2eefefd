/*
 * Lays out one list row and fills it from a record. The constructor creates the labels and buttons
 * once; OpenUI then leads to the derived class's RefreshUI, which can pass its record to ShowItem
 * as an Item. A row may be filled repeatedly, so ShowItem sets the optional parts both ways.
 */
#include "screens/kit/item_row.h"

#include <QHBoxLayout>

#include "core/tick.h"
#include "engine/bind.h"
#include "screens/kit/format.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"

namespace kit {

using namespace metrics;

ItemRow::ItemRow(QWidget* parent, TextKey daysKey) : UI_Base(parent) {
    // Lets the style sheet paint a background on this QWidget subclass, which Qt does not do by
    // default.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("role", "row");
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(kCardPadding, kGap, kInlineGap, kGap);
    grid_->setHorizontalSpacing(kRowGap);
    grid_->setVerticalSpacing(kTightGap);

    REEF_FIELD(Image_Icon, Image(this, "image", {}, kTypePictureSide));
    REEF_FIELD(Text_Name, UserText(this, "rowtitle", kTitleLines));
    REEF_FIELD(Text_Desc, UserText(this, "note", kTitleLines));
    REEF_FIELD(Text_Day, Value(this, "date"));
    price_ = Value(this, "price");

    // The days since purchase and the price.
    facts_ = Row(kInlineGap);
    // Text_Day must exist by now, since Around sets it among the words of daysKey.
    facts_->addLayout(Around(this, daysKey, Text_Day, "date"));
    facts_->addStretch();
    facts_->addWidget(price_);

    // Sold: the mark, the sale price and the days kept until the sale.
    REEF_FIELD(Obj_sell, new QWidget(this));
    REEF_FIELD(Text_sellPric, Value(Obj_sell, "income"));
    REEF_FIELD(Text_OwnDay, Value(Obj_sell, "date"));
    QHBoxLayout* sold = Row(Obj_sell, 0, kInlineGap);
    MyText* soldMark = Caption(Obj_sell, txt::Sold_605, "badge");
    soldMark->setWordWrap(false);
    soldMark->setProperty("tone", "sold");
    sold->addWidget(soldMark);
    sold->addLayout(Around(Obj_sell, txt::For_609, Text_sellPric, "date"));
    sold->addStretch();
    sold->addWidget(Text_OwnDay);

    REEF_FIELD(Btn_Edit, IconButton(this, "edit", "flat"));
    REEF_CLICK(Btn_Edit, BtnEdit_CallBack);
    REEF_FIELD(Btn_Info, IconButton(this, "info", "flat"));
    REEF_CLICK(Btn_Info, BtnInfo_CallBack);
    side_ = Column(0);
    side_->addWidget(Btn_Edit);
    side_->addWidget(Btn_Info);
    side_->addStretch();

    // Column 0 holds the picture beside the name and description, column 1 takes the spare width,
    // and column 2 holds the buttons. Facts and sale line run under the picture across columns 0
    // and 1.
    grid_->addWidget(Image_Icon, 0, 0, 2, 1, Qt::AlignTop);
    grid_->addWidget(Text_Name, 0, 1);
    grid_->addWidget(Text_Desc, 1, 1);
    grid_->addLayout(facts_, 2, 0, 1, 2);
    // Row 3 stays empty between the facts and the sale line, leaving a place for a line of the
    // derived class.
    grid_->addWidget(Obj_sell, 4, 0, 1, 2);
    // Spans rows 0 to 4, so the buttons' height is shared by the whole row and does not stretch
    // the name's line.
    grid_->addLayout(side_, 0, 2, 5, 1);
    grid_->setColumnStretch(1, 1);
}

// RefreshUI is pure virtual here, so filling waits for this call and cannot be done in the
// constructor.
void ItemRow::OpenUI() {
    UI_Base::OpenUI();
    RefreshUI();
}

// The pointers in item are read without a check, so name, desc and strIcon must point to strings
// that live through the call.
void ItemRow::ShowItem(const Item& item) {
    Text_Name->setText(QString::fromStdString(*item.name));
    Text_Desc->setText(QString::fromStdString(*item.desc));
    Text_Desc->setVisible(!item.desc->empty());
    Obj_sell->setVisible(item.bSell);
    if (item.bSell) {
        Text_sellPric->setText(Whole(item.nSellPrice));
        // Days kept run from purchase to sale, whereas Text_Day below counts up to now, even for a
        // sold record.
        Text_OwnDay->setText(Kept(DayCount(item.SellTime, item.CreateTime)));
    } else {
        Text_OwnDay->setText(QString());
    }
    Text_Day->setText(DayWords(DayCount(TickNow(), item.CreateTime)));
    ShowItemPicture(Image_Icon, QString::fromLatin1(item.folder), *item.strIcon, item.typePicture,
                    kTypePictureSide);
    price_->setText(Money(item.nPrice));
}

}  // namespace kit
