/*
 * Makes controls under the form's widget and places them in its column, mostly by handing both to
 * the field helpers. A Form holds just these two pointers, so a copy goes on filling the same
 * column.
 */
#include "screens/kit/form.h"

#include "screens/kit/widgets.h"

namespace kit {

// The kit:: prefix is needed because this member hides the free function of the same name. That
// function only makes the label, so Add places it; the field helpers below place their controls
// themselves.
MyText* Form::Caption(TextKey key, const QString& role) {
    return Add(kit::Caption(widget_, key, role));
}

QLineEdit* Form::Input(TextKey key, InputKind kind) {
    return InputField(widget_, key, kind, column_);
}

QCheckBox* Form::Toggle(TextKey key) { return ToggleRow(widget_, key, column_); }

QComboBox* Form::Drop(TextKey key) { return DropRow(widget_, key, column_); }

DateButton* Form::Date(TextKey key) { return DateField(widget_, key, column_); }

QPushButton* Form::Button(TextKey key, const QString& role, const QString& picture,
                          Qt::Alignment alignment) {
    return Add(TextButton(widget_, key, role, picture), 0, alignment);
}

Form ColumnForm(QWidget* widget, int margin, int spacing) {
    return Form(widget, kit::Column(widget, margin, spacing));
}

CardFormParts CardForm(QWidget* parent, int spacing) {
    QFrame* card = Card(parent);
    return {card, ColumnForm(card, metrics::kCardPadding, spacing)};
}

LinkCardParts LinkCard(QWidget* parent, TextKey title, TextKey link, int spacing) {
    auto [card, form] = CardForm(parent, spacing);
    auto* head = Row(metrics::kInlineGap);
    head->addWidget(kit::Caption(card, title, "section"), 1);
    QPushButton* button = TextButton(card, link, "link");
    head->addWidget(button);
    // Added before the form is returned, so the title line stands above whatever the caller adds.
    form.Add(head);
    return {card, form, button};
}

}  // namespace kit
