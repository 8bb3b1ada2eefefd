#include "screens/kit/fields.h"

#include <QHBoxLayout>

#include "screens/kit/format.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"

namespace kit {

using namespace metrics;

namespace {

void AddCaption(QWidget* parent, const char* key, QVBoxLayout* column) {
    column->addWidget(Caption(parent, key, "fieldcaption"));
}

}  // namespace

QLineEdit* InputField(QWidget* parent, const char* captionKey, InputKind kind,
                      QVBoxLayout* column) {
    AddCaption(parent, captionKey, column);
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
            input->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                       Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
            break;
        case InputKind::Text:
            break;
    }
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
    text_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QLabel* calendar = Image(this, "ui", "calendar", kIconSide - 2);
    calendar->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(text_, 1);
    row->addWidget(calendar);
}

void DateButton::Show(std::int64_t ticks) { text_->setText(Date(ticks)); }

DateButton* DateField(QWidget* parent, const char* captionKey, QVBoxLayout* column) {
    AddCaption(parent, captionKey, column);
    auto* button = new DateButton(parent);
    column->addWidget(button);
    return button;
}

QCheckBox* ToggleRow(QWidget* parent, const char* captionKey, QVBoxLayout* column) {
    auto* toggle = new QCheckBox(parent);
    auto* row = Row(kInlineGap);
    row->addWidget(Caption(parent, captionKey, "fieldvalue"), 1);
    row->addWidget(toggle);
    column->addLayout(row);
    return toggle;
}

QComboBox* DropRow(QWidget* parent, const char* captionKey, QVBoxLayout* column) {
    AddCaption(parent, captionKey, column);
    auto* drop = new QComboBox(parent);
    drop->setMinimumHeight(kTouchTarget);
    column->addWidget(drop);
    return drop;
}

}  // namespace kit
