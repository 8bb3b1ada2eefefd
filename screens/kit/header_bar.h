#pragma once
// The bar across the top of a screen: a close button, the screen's title and, on the right,
// the screen's actions. The screen names and wires the buttons.
#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>
#include <optional>

#include "shell/my_text.h"

namespace kit {

void TightenAction(QWidget* action);

struct HeaderBar {
    QWidget* bar = nullptr;  // "Header", for the theme
    QPushButton* close = nullptr;
    MyText* title = nullptr;
    QHBoxLayout* actions = nullptr;

    // Puts an action at the right end of the bar, with its words closer to its edges than in
    // a card, so that the title keeps room in the smallest window.
    template <class W>
    W* Action(W* widget) {
        TightenAction(widget);
        actions->addWidget(widget);
        return widget;
    }
    // A text button (the text of key, in the look of role, with a picture if given) at the
    // right end of the bar.
    QPushButton* Button(TextKey key, const QString& role, const QString& picture = {});
};

HeaderBar Header(QWidget* screen, std::optional<TextKey> titleKey);

}  // namespace kit
