/*
 * Shows one equipment item on the shared detail panel. The constructor adds the equipment lines to
 * the base's summary and value cards, and Join connects the panel to its note editor. Open stores
 * the item and the screen flag, then OpenUI fills the fields and ends with the notes. RefreshUI
 * redraws the notes alone, which is all that a closing note editor needs.
 */
#include "screens/equipment/ui_equipment_info.h"

#include <QHBoxLayout>

#include "core/tick.h"
#include "engine/bind.h"
#include "screens/kit/fields.h"
#include "screens/kit/format.h"
#include "screens/kit/widgets.h"
#include "shell/config.h"
#include "store/data_center.h"

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

UI_Equipment_info::UI_Equipment_info(QWidget* parent)
    : kit::DetailPanel(parent, [](QWidget* content) { return new Equipment_Info_Child(content); },
                       {"equip"}) {
    setObjectName(QStringLiteral("Equipment_info"));
    QWidget* summary = SummaryCard();
    REEF_FIELD(Text_Day, kit::Value(summary, "section"));
    auto* owned = kit::Row(0);
    owned->addLayout(kit::Around(summary, txt::OwnedFor_707, Text_Day, "caption"));
    owned->addStretch();
    // Equal stretches above and below keep the line centred beside the picture.
    Summary()->addStretch();
    Summary()->addLayout(owned);
    Summary()->addStretch();

    QWidget* card = ValuesCard();
    REEF_FIELD(Text_Name_Val, kit::InfoRow(card, txt::Name_541, Values()));
    REEF_FIELD(Text_Type_Val, kit::InfoRow(card, txt::Type_613, Values()));
    REEF_FIELD(Text_Brand_Val, kit::InfoRow(card, txt::Brand_703, Values()));
    REEF_FIELD(Text_Specifications_Val, kit::InfoRow(card, txt::SizeOrRating_704, Values()));
    REEF_FIELD(Text_Acquired_Val, kit::InfoRow(card, txt::BoughtFrom_616, Values()));
    REEF_FIELD(Text_Price_Val, kit::InfoRow(card, txt::PurchasePrice_617, Values()));
    REEF_FIELD(Text_Notes_Val, kit::InfoRow(card, txt::Note_543, Values()));
}

void UI_Equipment_info::Join(const equipment::Partners& partners) {
    Partners = partners;
    // DetailChanged holds a single callback, so the last panel to join an editor is the one it
    // refreshes. The callback keeps a bare this: the panel has to live as long as the editor may
    // call it.
    if (partners.noteEditor) partners.noteEditor->DetailChanged = [this] { RefreshUI(); };
}

void UI_Equipment_info::Open(std::shared_ptr<Data_Equipment> item, bool inAquarium) {
    ChildData = std::move(item);
    // Set before OpenUI, because ShowNotes copies the flag into the note rows as they are filled.
    bShowInAquarium = inAquarium;
    OpenUI();
}

void UI_Equipment_info::OpenUI() {
    UI_Base::OpenUI();
    raise();
    // The panel is already up by now; without an item it keeps the texts it had.
    if (!ChildData) return;
    const Data_Equipment& e = *ChildData;
    // DayCount takes the later time first. The days are worked out for an unsold item too, but
    // ShowSale then drops them.
    ShowSale(e.bSell, e.nSellPrice, kit::Kept(DayCount(e.SellTime, e.CreateTime)));
    Data_Center& store = Data_Center::Instance();
    ShowRecord(e.strName, "equip", e.strIcon, store.GeEquipMentIcon(e.nType), 0);
    Text_Day->setText(kit::DayWords(DayCount(TickNow(), e.CreateTime)));
    Text_Name_Val->setText(Text(e.strName));
    // The type is kept as a number: the store gives its name, which is then put into the current
    // language. The user's own texts below are shown as stored.
    Text_Type_Val->setText(Config::G().LocalizeStored(Text(store.GetEquipmentTypeName(e.nType))));
    Text_Brand_Val->setText(Text(e.strBrand));
    Text_Specifications_Val->setText(Text(e.strSpecifications));
    Text_Acquired_Val->setText(Text(e.strAcquired));
    Text_Price_Val->setText(kit::Money(e.nPrice));
    Text_Notes_Val->setText(Text(e.strNote));
    RefreshUI();
}

void UI_Equipment_info::RefreshUI() {
    if (!ChildData) return;
    ShowNotes(ChildData->NotesList, [this](kit::NoteRow* row) {
        // ShowNotes hands out the base row type, while the item and partners exist only in the
        // equipment row. The rows come from the maker given to the constructor, so the two classes
        // have to match or the edit button gets no editor.
        if (auto* note = qobject_cast<Equipment_Info_Child*>(row)) {
            note->ChildData = ChildData;
            note->Partners = Partners;
        }
    });
}

void UI_Equipment_info::Btn_AddNote_CallBack() {
    // The flag goes along so that the editor knows which screen's detail panel it serves.
    if (auto* form = Partners.noteEditor) form->CreateNew(ChildData, bShowInAquarium);
}
