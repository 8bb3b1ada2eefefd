#pragma once
// A column that places what it makes: each call makes a control under the form's widget and
// adds it below the ones before, so a build reads as the screen looks.
//
//   kit::Form f = kit::CardForm(page);                        // a card with its column
//   f.Caption(txt::Account_406, "section");
//   REEF_FIELD(Input_Email, f.Input(txt::EMail_408, InputKind::Email));
//   REEF_CLICK(REEF_NAMED(Btn_Login, f.Button(txt::LogIn_410, "primary")), BtnLogin_CallBack);
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <type_traits>

#include "screens/kit/fields.h"
#include "screens/kit/metrics.h"
#include "shell/my_text.h"
#include "shell/text_keys.h"

namespace kit {

class Form {
public:
    Form(QWidget* widget, QVBoxLayout* column) : widget_(widget), column_(column) {}

    QWidget* Widget() const { return widget_; }
    QVBoxLayout* Column() const { return column_; }

    MyText* Caption(TextKey key, const QString& role = QStringLiteral("caption"));
    QLineEdit* Input(TextKey key, InputKind kind);
    QCheckBox* Toggle(TextKey key);
    QComboBox* Drop(TextKey key);
    DateButton* Date(TextKey key);
    // A button of the whole column's width, or where alignment puts it.
    QPushButton* Button(TextKey key, const QString& role, const QString& picture = {},
                        Qt::Alignment alignment = {});
    // Places a widget made elsewhere (a part that a helper builds) and gives it back.
    template <class W>
    requires std::is_base_of_v<QWidget, W> W* Add(W* widget, int stretch = 0,
                                                  Qt::Alignment alignment = {}) {
        column_->addWidget(widget, stretch, alignment);
        return widget;
    }
    void Add(QLayout* layout) { column_->addLayout(layout); }
    void Gap(int size) { column_->addSpacing(size); }
    void Stretch() { column_->addStretch(); }

private:
    QWidget* widget_;
    QVBoxLayout* column_;
};

// A form on widget, with the margin and spacing given.
Form ColumnForm(QWidget* widget, int margin, int spacing);
// A card under parent (role "card") and the form of its rows, with the card's padding and the
// gap between fields (or spacing).
struct CardFormParts {
    QFrame* card;
    Form form;
};
CardFormParts CardForm(QWidget* parent, int spacing = metrics::kFieldGap);
// A card whose first line is its title with a link button on the right (the tank overview's
// cards: the next maintenance with the way to the log); the form places what follows.
struct LinkCardParts {
    QFrame* card;
    Form form;
    QPushButton* link;
};
LinkCardParts LinkCard(QWidget* parent, TextKey title, TextKey link, int spacing);

}  // namespace kit
