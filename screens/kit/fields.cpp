/*
 * Builds the controls of an editor and puts them into the column the caller passes. Most helpers
 * make a control, place it and return it unwired, and the larger ones are put together from the
 * smaller, so the order of calls is the order on the screen. The price and delete helpers work at
 * the other end, when the user saves or deletes, and speak through the registered UI_Message.
 */
#include "screens/kit/fields.h"

#include <QHBoxLayout>

#include "engine/bind.h"
#include "screens/kit/format.h"
#include "screens/kit/metrics.h"
#include "screens/kit/select_on_focus.h"
#include "screens/kit/widgets.h"
#include "shell/config.h"
#include "shell/ui_message.h"

namespace kit {

using namespace metrics;

namespace {

void AddCaption(QWidget* parent, TextKey key, QVBoxLayout* column) {
    column->addWidget(Caption(parent, key, "fieldcaption"));
}

}  // namespace

// The number and e-mail hints only steer the on-screen keyboard; they refuse no characters. Text
// such as "12ab" can still be typed or pasted, so the value has to be checked when it is read.
QLineEdit* Input(QWidget* parent, InputKind kind) {
    auto* input = new QLineEdit(parent);
    input->setMinimumHeight(kTouchTarget);
    switch (kind) {
        case InputKind::Name:
            input->setMaxLength(kNameLength);
            break;
        case InputKind::Whole:
            input->setInputMethodHints(Qt::ImhPreferNumbers);
            break;
        case InputKind::Decimal:
            input->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            break;
        case InputKind::Email:
            input->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase |
                                       Qt::ImhNoPredictiveText);
            break;
        case InputKind::Password:
            input->setEchoMode(QLineEdit::Password);
            // This call replaces the whole set of hints, so the hidden-text hint has to be listed
            // here along with the others.
            input->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                       Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
            break;
        case InputKind::Text:
            break;
    }
    if (kind == InputKind::Whole || kind == InputKind::Decimal) SelectAllOnFocus(input);
    return input;
}

QLineEdit* InputField(QWidget* parent, TextKey captionKey, InputKind kind, QVBoxLayout* column) {
    AddCaption(parent, captionKey, column);
    QLineEdit* input = Input(parent, kind);
    column->addWidget(input);
    return input;
}

DateButton::DateButton(QWidget* parent) : QPushButton(parent) {
    setProperty("role", "field");
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(kTouchTarget);
    QHBoxLayout* row = Row(this, 0, kInlineGap);
    row->setContentsMargins(kCardPadding - 2, 0, kCardPadding - 2, 0);
    text_ = Value(this, "fieldvalue");
    // Both labels lie on top of the button. With the mouse passing through them, the button itself
    // gets hover and clicks over its whole face.
    text_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QLabel* calendar = Image(this, "ui", "calendar", kIconSide - 2);
    calendar->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(text_, 1);
    row->addWidget(calendar);
}

// Only the text changes; the button does not keep the ticks, so the caller must hold the value it
// will save.
void DateButton::Show(std::int64_t ticks) { text_->setText(Date(ticks)); }

DateButton* DateField(QWidget* parent, TextKey captionKey, QVBoxLayout* column) {
    AddCaption(parent, captionKey, column);
    auto* button = new DateButton(parent);
    column->addWidget(button);
    return button;
}

QCheckBox* ToggleRow(QWidget* parent, TextKey captionKey, QVBoxLayout* column) {
    auto* toggle = new QCheckBox(parent);
    auto* row = Row(kInlineGap);
    // The caption takes all the spare width, which pushes the toggle to the right edge.
    row->addWidget(Caption(parent, captionKey, "fieldvalue"), 1);
    row->addWidget(toggle);
    column->addLayout(row);
    return toggle;
}

QComboBox* DropRow(QWidget* parent, TextKey captionKey, QVBoxLayout* column) {
    AddCaption(parent, captionKey, column);
    auto* drop = new QComboBox(parent);
    drop->setMinimumHeight(kTouchTarget);
    column->addWidget(drop);
    return drop;
}

// DelObj is the parent of the Delete button, so hiding the holder hides the button too. The
// stretch between the groups keeps Cancel and Save on the right when Delete is gone. Nothing here
// hides DelObj; that is left to the editor.
FormButtons AddFormButtons(engine::Behaviour* owner, QWidget* parent, QVBoxLayout* column) {
    FormButtons made;
    made.DelObj = engine::Bind(owner, "DelObj", new QWidget(parent));
    made.del = engine::Bind(owner, "Btn_Del",
                            TextButton(made.DelObj, txt::Delete_547, "danger", "delete"));
    Row(made.DelObj, 0, 0)->addWidget(made.del);
    made.close = engine::Bind(owner, "Btn_Close", TextButton(parent, txt::Cancel_211, "secondary"));
    made.save = engine::Bind(owner, "Btn_Save", TextButton(parent, txt::Save_546, "primary"));
    auto* row = Row(kInlineGap);
    row->addWidget(made.DelObj);
    row->addStretch();
    row->addWidget(made.close);
    row->addWidget(made.save);
    column->addLayout(row);
    return made;
}

SaleFields AddSaleFields(QWidget* parent, QVBoxLayout* column) {
    SaleFields made;
    made.toggle = ToggleRow(parent, txt::Sold_605, column);
    // The date and price, captions included, are children of this one widget, so showing or hiding
    // it switches them together. The toggle is not connected to it here.
    made.line = new QWidget(parent);
    QVBoxLayout* lines = Column(made.line, 0, kFieldGap);
    made.date = DateField(made.line, txt::SaleDate_622, lines);
    made.price = InputField(made.line, txt::SalePrice_623, InputKind::Whole, lines);
    column->addWidget(made.line);
    return made;
}

// Options are appended, so filling a drop-down twice doubles its list. In one that starts empty,
// the index of an option is the index of its key.
void FillOptions(QComboBox* drop, std::initializer_list<TextKey> keys) {
    for (TextKey key : keys) drop->addItem(Config::G().Localize(key));
}

void FillOptions(QComboBox* drop, const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
        drop->addItem(Config::G().LocalizeStored(QString::fromStdString(key)));
}

// An empty field gives 0 without a notice, while "abc" gives the notice and an empty result.
// Callers must test whether there is a value, not whether it is zero. The result stays empty even
// when no message is registered to show the notice.
std::optional<int> PriceOrNotice(const QLineEdit* input) {
    const std::optional<int> price = ReadPrice(input->text());
    if (!price) {
        if (UI_Message* message = UI_Message::FromRegistry())
            message->Open(Config::G().Localize(txt::PleaseEnterThePurchase_624), nullptr, {}, {},
                          true);
    }
    return price;
}

// Deletes nothing itself; form is passed along so that the answer can reach it. With no message
// registered, no question is asked.
void AskToDelete(UI_Base* form) {
    if (UI_Message* message = UI_Message::FromRegistry())
        message->Open(Config::G().Localize(txt::AreYouSureThis_46), form);
}

QLabel* InfoRow(QWidget* parent, TextKey captionKey, QVBoxLayout* column) {
    auto* row = Row(kGap);
    MyText* caption = Caption(parent, captionKey, "fieldcaption");
    // Kept on one line, the caption has a steady width and the value beside it takes the rest.
    caption->setWordWrap(false);
    row->addWidget(caption, 0, Qt::AlignTop);
    QLabel* value = WholeText(parent, "fieldvalue");
    value->setAlignment(Qt::AlignRight | Qt::AlignTop);
    row->addWidget(value, 1);
    column->addLayout(row);
    return value;
}

}  // namespace kit
