/*
 * Builds and fills the part of a detail panel that its kinds share. The constructor lays out the
 * cards and leaves the summary and value columns open for the derived class to extend. ShowRecord,
 * ShowSale and ShowNotes then fill the panel, in no fixed order among themselves. The note rows
 * read from notes_, which ShowNotes replaces and ClearList empties together with the list.
 */
#include "screens/kit/detail_panel.h"

#include <QHBoxLayout>

#include "engine/bind.h"
#include "screens/kit/fields.h"
#include "screens/kit/format.h"
#include "screens/kit/header_bar.h"
#include "screens/kit/metrics.h"
#include "screens/kit/picture_tile.h"
#include "screens/kit/widgets.h"
#include "shell/panel_geometry.h"

namespace kit {

using namespace metrics;

DetailPanel::DetailPanel(QWidget* parent, const std::function<NoteRow*(QWidget*)>& makeRow,
                         const QStringList& tones)
    : UI_Base(parent) {
    REEF_VALUE(bShowInAquarium, bShowInAquarium);
    setAttribute(Qt::WA_StyledBackground);
    setProperty("role", "screen");
    shell::FillParent(this);
    QVBoxLayout* column = Column(this, 0, 0);
    HeaderBar header = Header(this, std::nullopt);
    REEF_FIELD(Text_Title, header.title);
    REEF_CLICK(REEF_NAMED(Btn_Close, header.close), CloseUI);
    column->addWidget(header.bar);

    auto* area = REEF_NAMED(Notes_list, new ListArea(this));
    // Everything above the notes goes into this one widget, which becomes the list's header and so
    // scrolls with the rows.
    auto* details = new QWidget(area->Content());
    details->setObjectName(QStringLiteral("Details"));
    QVBoxLayout* blocks = Column(details, 0, kGap);

    // The picture on its tone, and the kind's lines beside it.
    summaryCard_ = Card(details);
    QHBoxLayout* summaryRow = Row(summaryCard_, kCardPadding, kGap);
    // Sized before the call, since MakePictureTile gets a bare pointer to it: one slot for each
    // tone, in the same order.
    std::vector<QWidget*> backgrounds(static_cast<std::size_t>(tones.size()));
    QLabel* picture = nullptr;
    // A side of 40 gives a tile of 80 and 60. ShowRecord asks for the picture at the same 60, so
    // change both together.
    QWidget* tile = MakePictureTile(summaryCard_, tones, kTypePictureSide * 2,
                                    kTypePictureSide * 3 / 2, backgrounds.data(), &picture);
    tones_ = backgrounds;
    REEF_FIELD(Image_Icon, picture);
    summaryRow->addWidget(tile);
    summary_ = Column(kTightGap);
    // The stretch of 1 gives the spare width to the lines rather than to the picture.
    summaryRow->addLayout(summary_, 1);
    blocks->addWidget(summaryCard_);

    valuesCard_ = Card(details);
    values_ = Column(valuesCard_, kCardPadding, kFieldGap);
    blocks->addWidget(valuesCard_);

    // The sale, for a sold record.
    REEF_FIELD(Obj_Sell, Card(details));
    QVBoxLayout* sale = Column(Obj_Sell, kCardPadding, kFieldGap);
    sale->addWidget(Caption(Obj_Sell, txt::Sold_605, "section"));
    REEF_FIELD(Text_SellPrice, InfoRow(Obj_Sell, txt::SalePrice_623, sale));
    REEF_FIELD(Text_OwnDay, Value(Obj_Sell, "date"));
    sale->addWidget(Text_OwnDay);
    blocks->addWidget(Obj_Sell);

    auto* notesHead = Row(kInlineGap);
    notesHead->addWidget(Caption(details, txt::Notes_629, "section"), 1);
    REEF_FIELD(AddObj, TextButton(details, txt::AddNote_630, "link", "add"));
    REEF_CLICK(AddObj, Btn_AddNote_CallBack);
    notesHead->addWidget(AddObj);
    blocks->addLayout(notesHead);
    area->SetHeader(details);

    // Runs while the derived panel is not yet constructed, so makeRow must not use that panel's
    // members. It must return a row, as the result is used unchecked.
    template_ = makeRow(area->Content());
    BindField(QStringLiteral("ChildPre"), template_);
    // The template only serves as the pattern for the rows and is not itself a note.
    template_->hide();
    MyText* empty = REEF_NAMED(Text_Empty, Caption(area->Content(), txt::NoNotesYet_631, "hint"));
    empty->setAlignment(Qt::AlignCenter);
    area->SetEmptyHint(empty);
    list_.Attach(area, template_);
    list_.BindLists(this);
    column->addWidget(area, 1);
}

void DetailPanel::CloseUI() {
    UI_Base::CloseUI();
    ClearList();
}

// Both are emptied together: the list's callbacks index notes_, and a row filled after only the
// notes had gone would read past the end.
void DetailPanel::ClearList() {
    notes_.clear();
    list_.Clear();
}

void DetailPanel::ShowRecord(const std::string& name, const char* folder,
                             const std::string& strIcon, const std::string& typePicture, int tone) {
    Text_Title->setText(QString::fromStdString(name));
    ShowItemPicture(Image_Icon, QString::fromLatin1(folder), strIcon, typePicture,
                    kTypePictureSide * 3 / 2);
    // The tone is an index into the tones given to the constructor, counted from 0.
    ShowOnly(tones_, tone);
}

void DetailPanel::ShowSale(bool sold, int price, const QString& ownDay) {
    Obj_Sell->setVisible(sold);
    // An unsold record leaves the old price in its label, out of sight with the card; the days are
    // emptied.
    if (sold) Text_SellPrice->setText(Whole(price));
    Text_OwnDay->setText(sold ? ownDay : QString());
}

void DetailPanel::ShowNotes(const NoteList& notes, const std::function<void(NoteRow*)>& own) {
    // The rows read a copy, so that a row filled while scrolling never reaches past a list
    // that changed since.
    notes_ = notes;
    // The list keeps these callbacks to fill rows later, while scrolling, so own is captured by
    // value. What own refers to must therefore stay valid after this call returns.
    list_.Refresh(
        static_cast<int>(notes_.size()),
        [this, own](NoteRow* row, int i) {
            row->bShowInAquarium = bShowInAquarium;
            // The copied list still points at the record's own notes: a changed text is seen here,
            // but an added or removed note needs another ShowNotes. The id callback dereferences
            // each entry, so none may be null.
            row->NoteData = notes_[static_cast<std::size_t>(i)];
            // Comes last, so that own finds the row with its note and flag already set.
            own(row);
        },
        [this](int i) { return notes_[static_cast<std::size_t>(i)]->nID; });
}

}  // namespace kit
