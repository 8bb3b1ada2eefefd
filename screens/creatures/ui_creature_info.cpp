/*
 * Shows one creature in full and keeps its notes current. Open stores the creature and the screen
 * flag, then OpenUI fills the sale, the days, the values and the loss card, and ends with
 * RefreshUI for the type badge and the notes. Join has to come first, since it supplies the
 * partners that the note rows and the add button use. It also makes the note editor call RefreshUI
 * when it closes.
 */
#include "screens/creatures/ui_creature_info.h"

#include <QHBoxLayout>

#include "core/tick.h"
#include "engine/bind.h"
#include "screens/creatures/creature_badges.h"
#include "screens/kit/fields.h"
#include "screens/kit/format.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"
#include "shell/config.h"
#include "store/data_center.h"
#include "store/losses.h"

using namespace kit::metrics;

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A line of the summary: the words of key around the figure, which a kind shows or hides
// whole.
QWidget* FigureLine(QWidget* parent, TextKey key, QLabel* figure) {
    auto* line = new QWidget(parent);
    QHBoxLayout* row = kit::Row(line, 0, 0);
    row->addLayout(kit::Around(line, key, figure, "caption"));
    row->addStretch();
    return line;
}

}  // namespace

// The factory makes each note row a Creature_Info_Child, which the cast in RefreshUI relies on: a
// row of another class would get neither record nor partners.
UI_Creature_info::UI_Creature_info(QWidget* parent)
    : kit::DetailPanel(parent, [](QWidget* content) { return new Creature_Info_Child(content); },
                       {"fish", "coral", "invert", "algae", "other"}) {
    setObjectName(QStringLiteral("Creature_info"));
    QWidget* summary = SummaryCard();
    auto* badges = kit::Row(kInlineGap);
    REEF_ARRAY(Obj_Icon, creatures::TypeBadges(summary));
    for (QWidget* badge : Obj_Icon) badges->addWidget(badge);
    REEF_FIELD(DeadObj, creatures::Badge(summary, txt::Dead_602, "dead"));
    badges->addWidget(DeadObj);
    badges->addStretch();
    Summary()->addLayout(badges);
    REEF_FIELD(Text_Day, kit::Value(summary, "section"));
    REEF_FIELD(Text_DieDay, kit::Value(summary, "section"));
    aliveLine_ = FigureLine(summary, txt::WithYouFor_633, Text_Day);
    deadLine_ = FigureLine(summary, txt::Lived_608, Text_DieDay);
    Summary()->addWidget(aliveLine_);
    Summary()->addWidget(deadLine_);
    Summary()->addStretch();

    QWidget* card = ValuesCard();
    REEF_FIELD(Text_Name_Val, kit::InfoRow(card, txt::Name_541, Values()));
    REEF_FIELD(Text_Type_Val, kit::InfoRow(card, txt::Type_613, Values()));
    REEF_FIELD(Text_Variety_Val, kit::InfoRow(card, txt::SpeciesOrVariety_614, Values()));
    REEF_FIELD(Text_Size_Val, kit::InfoRow(card, txt::Size_615, Values()));
    REEF_FIELD(Text_Acquired_Val, kit::InfoRow(card, txt::BoughtFrom_616, Values()));
    REEF_FIELD(Text_Price_Val, kit::InfoRow(card, txt::PurchasePrice_617, Values()));
    REEF_FIELD(Text_Create, kit::InfoRow(card, txt::BoughtOn_628, Values()));
    REEF_FIELD(Text_Notes_Val, kit::InfoRow(card, txt::Note_543, Values()));

    // The water before the loss, a card of its own under the dates.
    REEF_FIELD(Obj_Loss, kit::Card(card->parentWidget()));
    QVBoxLayout* loss = kit::Column(Obj_Loss, kCardPadding, kFieldGap);
    loss->addWidget(kit::Caption(Obj_Loss, txt::WaterInThe14_1220, "section"));
    REEF_FIELD(Text_Died, kit::Value(Obj_Loss, "date"));
    loss->addWidget(Text_Died);
    REEF_FIELD(Text_NoLoss, kit::Caption(Obj_Loss, txt::NoWaterTestIn_1221, "hint"));
    loss->addWidget(Text_NoLoss);
    auto* rows = kit::Column(kTightGap);
    loss->addLayout(rows);
    // The strip needs the card and its layout, which exist only from here on; hence the
    // std::optional. It holds a value once the constructor is done, so later uses do not test it.
    lossRows_.emplace(Obj_Loss, rows);
    // Places the loss card right below the values card: with that one at index 1, it goes in at 2.
    // The cast gives null, and nothing is inserted, if the parent's layout is not a vertical box.
    if (auto* blocks = qobject_cast<QVBoxLayout*>(card->parentWidget()->layout()))
        blocks->insertWidget(blocks->indexOf(card) + 1, Obj_Loss);
    BindList("LossList", engine::ListField([this] { return lossRows_->Count(); },
                                           [this](int i) -> QObject* { return lossRows_->At(i); }));
}

void UI_Creature_info::Join(const creatures::Partners& partners) {
    Partners = partners;
    // An editor holds one DetailChanged, so joining it to a second panel takes it from the first.
    // The callback keeps a bare pointer to this panel, which therefore has to live as long as the
    // editor may call it.
    if (partners.noteEditor) partners.noteEditor->DetailChanged = [this] { RefreshUI(); };
}

void UI_Creature_info::ShowLoss(const Data_Creature& c) {
    Obj_Loss->setVisible(c.bDead);
    // The empty list makes the strip drop the readings of a dead creature shown before.
    if (!c.bDead) return lossRows_->Show({});
    // When no tank is found, the sentence names the day alone, the readings stay empty and the
    // hint about missing tests shows.
    const auto tank = losses::TankOf(Data_Center::Instance().GetSaveData(), c.nID);
    // When and where it died, so that the readings' dates can be read against it.
    QString died = Config::G()
                       .Localize(tank ? txt::DiedOnIn_1226 : txt::DiedOn_1227)
                       .replace("{0}", kit::Day(c.DeadTime));
    // Filled in after the day, so that a tank name containing {0} is left as written.
    if (tank) died.replace("{1}", Text(tank->strName));
    Text_Died->setText(died);
    const auto readings =
        tank ? losses::ReadingsBefore(*tank, c.DeadTime) : std::vector<losses::LossReading>{};
    lossRows_->Show(readings);
    Text_NoLoss->setVisible(readings.empty());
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
    // DayCount takes the later time first; here it counts from the purchase to the sale.
    ShowSale(c.bSell, c.nSellPrice,
             kit::Day(c.SellTime) + "(" + kit::Kept(DayCount(c.SellTime, c.CreateTime)) + ")");
    DeadObj->setVisible(c.bDead);
    deadLine_->setVisible(c.bDead);
    Text_DieDay->setVisible(c.bDead);
    aliveLine_->setVisible(!c.bDead);
    Text_Day->setVisible(!c.bDead);
    // Death fixes the figure at DeadTime. A living creature's age runs to now and is worked out
    // only here, so RefreshUI alone does not move it on.
    if (c.bDead) {
        Text_DieDay->setText(kit::DayWords(DayCount(c.DeadTime, c.CreateTime)));
    } else {
        Text_Day->setText(kit::DayWords(DayCount(TickNow(), c.CreateTime)));
    }
    Text_Create->setText(kit::Day(c.CreateTime));
    Data_Center& store = Data_Center::Instance();
    ShowRecord(c.strName, "icon", c.strIcon, store.GeCreatureIcon(c.nType), c.nType);
    Text_Name_Val->setText(Text(c.strName));
    Text_Type_Val->setText(Config::G().LocalizeStored(Text(store.GeCreatureTypeName(c.nType))));
    Text_Variety_Val->setText(Text(c.strVariety));
    Text_Size_Val->setText(Text(c.strSize));
    Text_Acquired_Val->setText(Text(c.strAcquired));
    Text_Price_Val->setText(kit::Money(c.nPrice));
    Text_Notes_Val->setText(Text(c.strNote));
    ShowLoss(c);
    RefreshUI();
}

// Covers what the note editor can change, so closing that editor runs this and not the whole of
// OpenUI; the other fields keep the texts they had.
void UI_Creature_info::RefreshUI() {
    if (!ChildData) return;
    // There is no equipment badge here, so the type is the index itself: type 0 shows element 0,
    // where the editor's backgrounds show element 1.
    kit::ShowOnly(Obj_Icon, ChildData->nType);
    ShowNotes(ChildData->NotesList, [this](kit::NoteRow* row) {
        if (auto* note = qobject_cast<Creature_Info_Child*>(row)) {
            // Each refresh hands the row the current record and partners, so a row that showed
            // another creature's note does not keep that creature.
            note->ChildData = ChildData;
            note->Partners = Partners;
        }
    });
}

void UI_Creature_info::Btn_AddNote_CallBack() {
    // Passes on the flag from the last Open; without a note editor the button does nothing.
    if (auto* form = Partners.noteEditor) form->CreateNew(ChildData, bShowInAquarium);
}
