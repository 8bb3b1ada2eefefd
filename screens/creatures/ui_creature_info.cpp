#include "screens/creatures/ui_creature_info.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "engine/bind.h"
#include "records/tick.h"
#include "screens/creatures/creature_badges.h"
#include "screens/creatures/creature_partners.h"
#include "screens/creatures/ui_creature_note_edit.h"
#include "screens/kit/fields.h"
#include "screens/kit/format.h"
#include "screens/kit/header_bar.h"
#include "screens/kit/metrics.h"
#include "screens/kit/picture_tile.h"
#include "screens/kit/widgets.h"
#include "shell/config.h"
#include "shell/panel_geometry.h"
#include "store/data_center.h"

using namespace kit::metrics;

namespace {

constexpr std::array<const char*, 5> kTones = {"fish", "coral", "invert", "algae", "other"};

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

UI_Creature_info::UI_Creature_info(QWidget* parent) : UI_Base(parent) {
    setObjectName(QStringLiteral("Creature_info"));
    Build();
    list_.BindLists(this);
}

void UI_Creature_info::Build() {
    setAttribute(Qt::WA_StyledBackground);
    setProperty("role", "screen");
    shell::FillParent(this);
    QVBoxLayout* column = kit::Column(this, 0, 0);
    kit::HeaderBar header = kit::Header(this, "0");
    REEF_FIELD(Text_Title, header.title);
    REEF_CLICK(REEF_NAMED(Btn_Close, header.close), CloseUI);
    column->addWidget(header.bar);

    auto* area = REEF_NAMED(Notes_list, new kit::ListArea(this));
    auto* details = new QWidget(area->Content());
    details->setObjectName(QStringLiteral("Details"));
    QVBoxLayout* blocks = kit::Column(details, 0, kGap);

    // The picture, the type badge, and how long it has lived with the user.
    QFrame* summary = kit::Card(details);
    QHBoxLayout* summaryRow = kit::Row(summary, kCardPadding, kGap);
    auto tile = kit::PictureTileOf(summary, kTones, kTypePictureSide * 2, kTypePictureSide * 3 / 2);
    REEF_FIELD(Image_Icon, tile.image);
    tones_ = tile.backgrounds;
    summaryRow->addWidget(tile.tile);
    QVBoxLayout* facts = kit::Column(kTightGap);
    auto* badges = kit::Row(kInlineGap);
    REEF_ARRAY(Obj_Icon, creatures::TypeBadges(summary));
    for (QWidget* badge : Obj_Icon) badges->addWidget(badge);
    REEF_FIELD(DeadObj, creatures::Badge(summary, "602", "dead"));
    badges->addWidget(DeadObj);
    badges->addStretch();
    facts->addLayout(badges);
    REEF_FIELD(Text_Day, kit::Value(summary, "figure"));
    REEF_FIELD(Text_DieDay, kit::Value(summary, "figure"));
    aliveLine_ = new QWidget(summary);
    QHBoxLayout* alive = kit::Row(aliveLine_, 0, 0);
    alive->addLayout(kit::Around(aliveLine_, "633", Text_Day, "caption"));
    alive->addStretch();
    facts->addWidget(aliveLine_);
    deadLine_ = new QWidget(summary);
    QHBoxLayout* dead = kit::Row(deadLine_, 0, 0);
    dead->addLayout(kit::Around(deadLine_, "608", Text_DieDay, "caption"));
    dead->addStretch();
    facts->addWidget(deadLine_);
    facts->addStretch();
    summaryRow->addLayout(facts, 1);
    blocks->addWidget(summary);

    QFrame* fields = kit::Card(details);
    QVBoxLayout* lines = kit::Column(fields, kCardPadding, kFieldGap);
    REEF_FIELD(Text_Name_Val, kit::InfoRow(fields, "541", lines));
    REEF_FIELD(Text_Type_Val, kit::InfoRow(fields, "613", lines));
    REEF_FIELD(Text_Variety_Val, kit::InfoRow(fields, "614", lines));
    REEF_FIELD(Text_Size_Val, kit::InfoRow(fields, "615", lines));
    REEF_FIELD(Text_Acquired_Val, kit::InfoRow(fields, "616", lines));
    REEF_FIELD(Text_Price_Val, kit::InfoRow(fields, "617", lines));
    REEF_FIELD(Text_Create, kit::InfoRow(fields, "628", lines));
    REEF_FIELD(Text_Notes_Val, kit::InfoRow(fields, "543", lines));
    blocks->addWidget(fields);

    // The sale, for a sold creature.
    REEF_FIELD(Obj_Sell, kit::Card(details));
    QVBoxLayout* sale = kit::Column(Obj_Sell, kCardPadding, kFieldGap);
    sale->addWidget(kit::Caption(Obj_Sell, "605", "section"));
    REEF_FIELD(Text_SellPrice, kit::InfoRow(Obj_Sell, "623", sale));
    REEF_FIELD(Text_OwnDay, kit::Value(Obj_Sell, "date"));
    sale->addWidget(Text_OwnDay);
    blocks->addWidget(Obj_Sell);

    auto* notesHead = kit::Row(kInlineGap);
    notesHead->addWidget(kit::Caption(details, "629", "section"), 1);
    REEF_FIELD(AddObj, kit::TextButton(details, "630", "link", "add"));
    REEF_CLICK(AddObj, Btn_AddNote_CallBack);
    notesHead->addWidget(AddObj);
    blocks->addLayout(notesHead);
    area->SetHeader(details);

    REEF_FIELD(ChildPre, new Creature_Info_Child(area->Content()));
    ChildPre->hide();
    MyText* empty = REEF_NAMED(Text_Empty, kit::Caption(area->Content(), "631", "hint"));
    empty->setAlignment(Qt::AlignCenter);
    area->SetEmptyHint(empty);
    list_.Attach(area, ChildPre);
    column->addWidget(area, 1);
}

void UI_Creature_info::Open(std::shared_ptr<Data_Creature> creature, bool inAquarium) {
    ChildData = std::move(creature);
    bShowInAquarium = inAquarium;
    OpenUI();
}

void UI_Creature_info::OpenUI() {
    UI_Base::OpenUI();
    raise();
    if (!ChildData) return;
    const Data_Creature& c = *ChildData;
    Obj_Sell->setVisible(c.bSell);
    if (c.bSell) {
        Text_SellPrice->setText(kit::Whole(c.nSellPrice));
        Text_OwnDay->setText(kit::Day(c.SellTime) + "(" + kit::Kept(DayCount(c.SellTime, c.CreateTime)) + ")");
    } else {
        Text_OwnDay->setText(QString());
    }
    DeadObj->setVisible(c.bDead);
    deadLine_->setVisible(c.bDead);
    Text_DieDay->setVisible(c.bDead);
    aliveLine_->setVisible(!c.bDead);
    Text_Day->setVisible(!c.bDead);
    if (c.bDead) {
        Text_DieDay->setText(kit::DayWords(DayCount(c.DeadTime, c.CreateTime)));
    } else {
        Text_Day->setText(kit::DayWords(DayCount(TickNow(), c.CreateTime)));
    }
    Text_Create->setText(kit::Day(c.CreateTime));
    Text_Title->setText(Text(c.strName));
    Text_Name_Val->setText(Text(c.strName));
    Data_Center& store = Data_Center::Instance();
    Text_Type_Val->setText(Config::G().Localize(Text(store.GeCreatureTypeName(c.nType))));
    Text_Variety_Val->setText(Text(c.strVariety));
    Text_Size_Val->setText(Text(c.strSize));
    Text_Acquired_Val->setText(Text(c.strAcquired));
    Text_Price_Val->setText(kit::Money(c.nPrice));
    Text_Notes_Val->setText(Text(c.strNote));
    kit::ShowItemPicture(Image_Icon, "icon", c.strIcon, store.GeCreatureIcon(c.nType),
                         kTypePictureSide * 3 / 2);
    RefreshUI();
}

void UI_Creature_info::CloseUI() {
    UI_Base::CloseUI();
    ClearList();
}

void UI_Creature_info::RefreshUI() {
    if (!ChildData) return;
    kit::ShowOnly(Obj_Icon, ChildData->nType);
    kit::ShowOnly(tones_, ChildData->nType);
    notes_ = ChildData->NotesList;
    list_.Refresh(
        static_cast<int>(notes_.size()),
        [this](Creature_Info_Child* row, int i) {
            row->bShowInAquarium = bShowInAquarium;
            row->ChildData = ChildData;
            row->NoteData = notes_[static_cast<std::size_t>(i)];
        },
        [this](int i) { return notes_[static_cast<std::size_t>(i)]->nID; });
}

void UI_Creature_info::ClearList() {
    notes_.clear();
    list_.Clear();
}

void UI_Creature_info::Btn_AddNote_CallBack() {
    if (UI_Creature_Note_edit* form = creatures::NoteEditor(bShowInAquarium))
        form->CreateNew(ChildData, bShowInAquarium);
}
