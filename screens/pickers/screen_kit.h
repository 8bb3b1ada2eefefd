#pragma once
// Building blocks shared by the dashboard, consumables and picker layouts, so that every
// screen of these areas has the same cards, captions, buttons and pop-ups. The look itself
// is in assets/theme.qss, keyed on the object names and the "role" property set here.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include "shell/my_text.h"

namespace kit {

// Styles a localized label, made where it is used (new MyText(parent, "Name", "key")); role
// picks its style ("title", "caption", "hint", ...).
MyText* Caption(MyText* label, const QString& role);
// A plain label for figures and record texts, filled by code.
QLabel* Value(QWidget* parent, const QString& name, const QString& role);
// A label for a text the user typed (a name, a note): it wraps within the width its row gives
// it and never asks for more, so a long text cannot push the row's figures and buttons off the
// screen.
QLabel* UserText(QWidget* parent, const QString& name, const QString& role);

// A button whose caption is a localized label inside it (new MyText(nullptr, "Text", "key")),
// so that a language change renews it with every other label. picture (optional) is a name in
// pictures/ui/.
QPushButton* TextButton(QWidget* parent, const QString& name, MyText* caption, const QString& role,
                        const QString& picture = {});
// A button that shows only a picture of pictures/ui/.
QPushButton* IconButton(QWidget* parent, const QString& name, const QString& picture,
                        const QString& role);

// A rounded card; its role picks the style ("card", "popup", "row").
QFrame* Card(QWidget* parent, const QString& name, const QString& role = QStringLiteral("card"));

// Turns panel into a full-screen dimmed layer with a centred pop-up card, which it returns.
// Clicks on the dim do nothing: the pop-up is closed by its own buttons.
QFrame* MakePopup(QWidget* panel, const QString& cardName);

// A vertical scroll area named "Scroll" and its content widget "Content", which it returns.
QWidget* ScrollContent(QWidget* parent, QScrollArea** scroll = nullptr);

// Makes a full-screen panel that leaves room for the bottom menu below it.
void MakeScreen(QWidget* panel);

// Colours a days-left label and its bar by how much of the interval is left: "ok" above half,
// "soon" above a fifth, "due" at a fifth or less and when overdue.
void ShowUrgency(QLabel* daysLeft, QWidget* bar);

// Sets a style property and renews the widget's style so the theme's rule for it applies.
void SetStyleProperty(QWidget* widget, const char* property, const QString& value);

// The picture pictures/<folder>/<name>.png, or a null pixmap when there is none.
QPixmap Picture(const QString& folder, const QString& name);

}  // namespace kit
