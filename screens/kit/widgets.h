#pragma once
// The building blocks of every screen: captions, figures, buttons, cards, pop-ups, pages and
// pictures. The look is in assets/theme.qss, keyed on the object names and on the "role"
// property set here; the spacing is in metrics.h.
//
// Functions that take a localization key take it as their second argument, as a literal, so
// that the check of the table finds every key a screen shows.
#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QString>
#include <QWidget>
#include <string>

#include "engine/behaviour.h"
#include "screens/kit/elided_label.h"
#include "shell/my_text.h"

namespace kit {

// A localized label; role picks its style ("title", "caption", "hint", ...). It wraps.
MyText* Caption(QWidget* parent, TextKey key, const QString& role = QStringLiteral("caption"));
// A label for figures and record texts, filled by code.
QLabel* Value(QWidget* parent, const QString& role);
// A figure with the words of key around it, where the language puts them: key "522" is
// "{0} sold" in English and "已售 {0} 件" in Chinese. The row holds the words before the
// figure, the figure's label, the words after it.
QHBoxLayout* Around(QWidget* parent, TextKey key, QLabel* figure, const QString& role);
// A text the user typed, in a row: wraps within the row's width and stops after maxLines
// with an ellipsis.
ElidedLabel* UserText(QWidget* parent, const QString& role, int maxLines);
// A text the user typed, shown whole (editors and detail panels): wraps, never widens.
QLabel* WholeText(QWidget* parent, const QString& role);

// A button whose caption is the localized text of key, renewed with every other label when
// the language changes; picture (optional) is a name in pictures/ui/.
QPushButton* TextButton(QWidget* parent, TextKey key, const QString& role,
                        const QString& picture = {});
// A button sized by what its layout holds (a caption, a picture, faces), at least a touch
// target; the caller gives it its layout.
QPushButton* LayoutButton(QWidget* parent);
// A button that shows only a picture of pictures/ui/.
QPushButton* IconButton(QWidget* parent, const QString& picture, const QString& role);

// A rounded card; its role picks the style ("card", "popup", "hero").
QFrame* Card(QWidget* parent, const QString& role = QStringLiteral("card"));
// A picture of the build's folder ("icon", "equip", "image", "ui") in a square of side.
QLabel* Image(QWidget* parent, const QString& folder, const QString& name, int side);
// Shows the picture scaled to side; each picture is scaled once a size and then kept, so a
// list that shows it again draws it at once. False, with the image emptied, when there is none.
bool ShowPicture(QLabel* image, const QString& folder, const QString& name, int side);
// The picture pictures/<folder>/<name>.png, or a null pixmap when there is none.
QPixmap Picture(const QString& folder, const QString& name);
// The picture of a creature or an equipment item: its own picture name in folder ("icon",
// "equip"), or, when that names no picture (empty included), its type's picture in "image".
void ShowItemPicture(QLabel* image, const QString& folder, const std::string& strIcon,
                     const std::string& typePicture, int side);

// Shows widgets[index] and hides the others; an index outside the range hides them all.
template <class Range>
void ShowOnly(const Range& widgets, int index) {
    int i = 0;
    for (QWidget* widget : widgets) widget->setVisible(i++ == index);
}

// Layouts with the spacing of metrics.h.
QVBoxLayout* Column(QWidget* widget, int margin, int spacing);
QHBoxLayout* Row(QWidget* widget, int margin, int spacing);
QVBoxLayout* Column(int spacing);
QHBoxLayout* Row(int spacing);

// Makes a full-screen panel that leaves room for the bottom menu below it.
void MakeScreen(QWidget* panel);
// Makes a panel that stands over the screen it belongs to (the screen is its parent) and covers
// it whole: a tank's overview over the tank list, an editor over its list.
void MakeSheet(QWidget* panel);
// Turns panel into a full-screen dimmed layer with a centred pop-up card, which it returns.
// Clicks on the dim do nothing: the pop-up is closed by its own buttons.
QFrame* MakePopup(QWidget* panel, const QString& cardName);
// A vertical page that scrolls, named "Scroll", and its content widget "Content", which it
// returns.
QWidget* Page(QWidget* parent, QScrollArea** scroll = nullptr);
// The same, for a part of a pop-up: as tall as its content, scrolling only when the window is
// too small for it.
QWidget* FittingPage(QWidget* parent, QScrollArea** scroll = nullptr);

// Sets a style property and renews the widget's style so the theme's rule for it applies.
void SetStyleProperty(QWidget* widget, const char* property, const QString& value);

}  // namespace kit
