#pragma once
// The fields of an editor, each a caption over its control, added to the editor's column:
// text inputs (a name takes at most 200 characters; whole and decimal numbers bring up the
// number keys and are read with kit::ReadWhole / kit::ReadDecimal; an e-mail address brings up
// the address keys; a password shows dots for what is typed and is kept out of the input
// method's memory), a date that opens the date-time picker, a toggle, a drop-down.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "shell/text_keys.h"
#include "shell/ui_base.h"

namespace kit {

enum class InputKind { Text, Name, Whole, Decimal, Email, Password };

// A text input of kind, without a caption (a row that shows its own name). A number selects
// its whole text when it takes the focus by a click or Tab (a kept figure, the "-" of a value
// not measured), so that typing replaces it; an editor turns the same on for a text kept from
// the last entry with kit::SelectAllOnFocus.
QLineEdit* Input(QWidget* parent, InputKind kind);
QLineEdit* InputField(QWidget* parent, TextKey captionKey, InputKind kind, QVBoxLayout* column);

// A button that shows a date and time with a calendar picture; a click is the screen's to
// wire (it opens the picker).
class DateButton : public QPushButton {
    Q_OBJECT
public:
    explicit DateButton(QWidget* parent);
    // The label that shows the date.
    QLabel* Text() const { return text_; }
    void Show(std::int64_t ticks);

private:
    QLabel* text_ = nullptr;
};

DateButton* DateField(QWidget* parent, TextKey captionKey, QVBoxLayout* column);
QCheckBox* ToggleRow(QWidget* parent, TextKey captionKey, QVBoxLayout* column);
QComboBox* DropRow(QWidget* parent, TextKey captionKey, QVBoxLayout* column);
// The buttons at the foot of an editor, in one row: Delete in its holder DelObj (shown only
// while editing) on the left, Cancel ("Btn_Close") and Save ("Btn_Save") on the right; each
// named and bound to owner. The editor wires them to its handlers.
struct FormButtons {
    QWidget* DelObj = nullptr;
    QPushButton* del = nullptr;
    QPushButton* close = nullptr;
    QPushButton* save = nullptr;
};
FormButtons AddFormButtons(engine::Behaviour* owner, QWidget* parent, QVBoxLayout* column);

// The sale part of a creature or equipment editor: the sold toggle and, below it, the line
// with the sale date and the sale price that shows while the item is sold (ShowSaleLine).
struct SaleFields {
    QCheckBox* toggle = nullptr;
    QWidget* line = nullptr;
    DateButton* date = nullptr;
    QLineEdit* price = nullptr;
};
SaleFields AddSaleFields(QWidget* parent, QVBoxLayout* column);

// The drop-down's options: the localized text of each key, in order.
void FillOptions(QComboBox* drop, const std::vector<std::string>& keys);
void FillOptions(QComboBox* drop, std::initializer_list<TextKey> keys);

// The purchase price typed (kit::ReadPrice); when it is no whole number, a notice says so and
// the result is empty.
std::optional<int> PriceOrNotice(const QLineEdit* input);

// Asks the delete question (key "46") for form: OK comes back to its BtnOk_CallBack, Cancel to
// its BtnCancel_CallBack.
void AskToDelete(UI_Base* form);

// A detail panel's line: the caption of key and, beside it, the value label it returns, which
// shows a record's text whole.
QLabel* InfoRow(QWidget* parent, TextKey captionKey, QVBoxLayout* column);

}  // namespace kit
