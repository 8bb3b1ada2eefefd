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

namespace kit {

enum class InputKind { Text, Name, Whole, Decimal, Email, Password };

QLineEdit* InputField(QWidget* parent, const char* captionKey, InputKind kind, QVBoxLayout* column);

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

DateButton* DateField(QWidget* parent, const char* captionKey, QVBoxLayout* column);
QCheckBox* ToggleRow(QWidget* parent, const char* captionKey, QVBoxLayout* column);
QComboBox* DropRow(QWidget* parent, const char* captionKey, QVBoxLayout* column);

}  // namespace kit
