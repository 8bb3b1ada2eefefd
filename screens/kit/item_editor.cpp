/*
 * Builds the form shared by the record editors and carries its staged values to a derived class
 * that knows the record. The derived class calls the Add methods first, since the Show methods use
 * the widgets they create. Edits stay in the inputs and in nSelType, nSellTime, nCreateTime and
 * strIcon_ until Save checks the purchase price and calls Store. Deleting goes through a question,
 * whose OK calls Remove. Both paths then run BtnClose_CallBack.
 */
#include "screens/kit/item_editor.h"

#include <QHBoxLayout>
#include <QScrollArea>

#include "core/tick.h"
#include "engine/bind.h"
#include "engine/controls.h"
#include "screens/kit/fields.h"
#include "screens/kit/format.h"
#include "screens/kit/metrics.h"
#include "screens/kit/picture_tile.h"
#include "screens/kit/widgets.h"
#include "store/data_center.h"

namespace kit {

using namespace metrics;

ItemEditor::ItemEditor(QWidget* parent, TextKey addKey, TextKey editKey)
    : UI_Base(parent), addKey_(addKey), editKey_(editKey) {
    REEF_VALUE(bCreateNew, bCreateNew);
    REEF_VALUE(nCreateTime, nCreateTime);
    REEF_VALUE(nSellTime, nSellTime);
    REEF_VALUE(nSelType, nSelType);
    QFrame* card = MakePopup(this, "Panel");
    QVBoxLayout* outer = Column(card, kPopupPadding, kFieldGap);
    // Kept as a member so that AddToTitle can append controls after the title, whose stretch of 1
    // pushes them to the right edge.
    titleRow_ = Row(kInlineGap);
    title_ = new MyText(card, QStringLiteral("Text_Title"), addKey);
    title_->setProperty("role", "title");
    title_->setWordWrap(true);
    titleRow_->addWidget(title_, 1);
    outer->addLayout(titleRow_);

    QScrollArea* scroll = nullptr;
    page_ = kit::Page(card, &scroll);
    form_ = Column(page_, 0, kFieldGap);
    outer->addWidget(scroll, 1);

    FormButtons buttons = AddFormButtons(this, card, outer);
    DelObj = buttons.DelObj;
    REEF_CLICK(buttons.del, BtnDel_CallBack);
    // The handlers only hand back to the list; the buttons also close the pop-up.
    REEF_CLICK_CLOSE(buttons.close, BtnClose_CallBack);
    // BtnSave_CallBack returns false to keep the pop-up open, so its result matters to this
    // binding.
    REEF_CLICK_CLOSE(buttons.save, BtnSave_CallBack);
}

void ItemEditor::AddToTitle(QWidget* widget) { titleRow_->addWidget(widget); }

std::vector<QWidget*> ItemEditor::AddPicture(const QStringList& tones) {
    // Sized before the call below, because MakePictureTile gets the bare array and fills one slot
    // for each tone.
    std::vector<QWidget*> backgrounds(static_cast<std::size_t>(tones.size()));
    QLabel* picture = nullptr;
    // Multiplied before dividing, as 3 / 2 alone is 1 in whole numbers: a side of 64 gives a width
    // of 96.
    QWidget* tile = MakePictureTile(page_, tones, kTypePictureSide * 3 / 2, kTypePictureSide,
                                    backgrounds.data(), &picture);
    REEF_FIELD(Image_Icon, picture);
    auto* row = Row(kGap);
    row->addWidget(tile);
    auto* choose = REEF_NAMED(Btn_Icon, TextButton(page_, txt::ChooseAPicture_625, "secondary"));
    REEF_CLICK(choose, BtnIcon_CallBack);
    row->addWidget(choose, 1);
    form_->addLayout(row);
    return backgrounds;
}

void ItemEditor::AddNameAndType() {
    REEF_FIELD(Input_Name, InputField(page_, txt::Name_541, InputKind::Name, form_));
    REEF_FIELD(Input_Type, DropRow(page_, txt::Type_613, form_));
    // Qt sends this signal for index changes made in code too, so selecting a stored type also
    // updates nSelType and the picture. A cleared selection arrives as -1.
    connect(Input_Type, &QComboBox::currentIndexChanged, this, &ItemEditor::Type_DropDownListen);
}

void ItemEditor::AddPurchase() {
    REEF_FIELD(Input_Acquired, InputField(page_, txt::BoughtFrom_616, InputKind::Text, form_));
    REEF_FIELD(Input_Price, InputField(page_, txt::PurchasePrice_617, InputKind::Whole, form_));
    DateButton* date = REEF_NAMED(Btn_EditDate, DateField(page_, txt::PurchaseDate_618, form_));
    // The label inside the date button, so writing to Input_Date changes what the button shows.
    REEF_FIELD(Input_Date, date->Text());
    REEF_CLICK(date, BtnEditDate_CallBack);
    REEF_FIELD(Input_Notes, InputField(page_, txt::Note_543, InputKind::Text, form_));
}

void ItemEditor::AddSale() {
    SaleFields sale = AddSaleFields(page_, form_);
    REEF_FIELD(Toggle_Sell, sale.toggle);
    sellLine_ = REEF_NAMED(SellInfo, sale.line);
    REEF_FIELD(Input_SellDate, REEF_NAMED(Btn_EditSellDate, sale.date)->Text());
    REEF_CLICK(sale.date, BtnEditSellDate_CallBack);
    REEF_FIELD(Input_Sell, sale.price);
    // The stretch ends the form and keeps the fields together at the top; a field added after it
    // would sit at the bottom.
    form_->addStretch();
    // The signal also comes from setChecked in code when the state changes. With the handler
    // below, a stored sale date therefore has to be set after the toggle, or the present time
    // replaces it.
    connect(Toggle_Sell, &QCheckBox::toggled, this, &ItemEditor::OnSellToglleValueChange);
}

// Needs bCreateNew set and AddNameAndType called beforehand. Calling it again switches the title
// and the delete button but keeps type options that are already there.
void ItemEditor::ShowMode(const std::vector<std::string>& typeKeys) {
    // The type names, once, in the language of the first showing.
    if (Input_Type->count() == 0) FillOptions(Input_Type, typeKeys);
    title_->SetKey(bCreateNew ? addKey_ : editKey_);
    title_->RefreshUI();
    DelObj->setVisible(!bCreateNew);
}

void ItemEditor::ShowTexts(const std::string& name, const std::string& acquired, int price,
                           const std::string& note) {
    Input_Name->setText(QString::fromStdString(name));
    Input_Acquired->setText(QString::fromStdString(acquired));
    Input_Price->setText(Whole(price));
    Input_Notes->setText(QString::fromStdString(note));
    // Show a record's texts from their start.
    for (QLineEdit* input : {Input_Name, Input_Acquired, Input_Notes}) input->setCursorPosition(0);
}

void ItemEditor::ShowSaleLine() { sellLine_->setVisible(Toggle_Sell->isChecked()); }

void ItemEditor::Type_DropDownListen(int Index) {
    nSelType = Index;
    RefreshIconUI();
}

// Turning the toggle off leaves nSellTime as it was, and CopyInto still copies it beside bSell =
// false.
void ItemEditor::OnSellToglleValueChange(bool bValue) {
    if (bValue) {
        nSellTime = TickNow();
        Input_SellDate->setText(Date(nSellTime));
    }
    ShowSaleLine();
}

// Stages the date and shows it; the toggle and the sale line are not touched.
void ItemEditor::SetSellDate(qint64 In) {
    nSellTime = In;
    Input_SellDate->setText(Date(nSellTime));
}

// Text that does not read as a whole number counts as 0 without a notice, unlike the purchase
// price, which stops the save.
int ItemEditor::SalePrice() const { return ReadWhole(Input_Sell->text()).value_or(0); }

// Nothing is stored until both checks pass. Store runs before BtnClose_CallBack, so the list is
// refreshed with the new values.
bool ItemEditor::BtnSave_CallBack() {
    if (!HasRecord()) return false;
    const std::optional<int> price = PriceOrNotice(Input_Price);
    if (!price) return false;
    Store(*price);
    BtnClose_CallBack();
    return true;
}

void ItemEditor::BtnDel_CallBack() { AskToDelete(this); }

// This answer does not come from a button bound to close the form, so it calls CloseUI itself.
// Remove comes first, so that the list no longer finds the record when it shows again.
void ItemEditor::BtnOk_CallBack() {
    if (HasRecord()) Remove();
    BtnClose_CallBack();
    CloseUI();
}

void ItemEditor::BtnCancel_CallBack() {}

}  // namespace kit
