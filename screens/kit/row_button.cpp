/*
 * Makes a push button take its size from the layout inside it, falling back to the plain button's
 * size while it has none.
 */
#include "screens/kit/row_button.h"

#include <QChildEvent>
#include <QLayout>
#include <algorithm>

namespace kit {

RowButton::RowButton(QWidget* parent) : QPushButton(parent) {
    setProperty("role", "rowbutton");
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize RowButton::sizeHint() const {
    return layout() ? layout()->sizeHint() : QPushButton::sizeHint();
}

QSize RowButton::minimumSizeHint() const {
    return layout() ? layout()->minimumSize() : QPushButton::minimumSizeHint();
}

bool RowButton::hasHeightForWidth() const { return layout() && layout()->hasHeightForWidth(); }

int RowButton::heightForWidth(int width) const {
    if (!layout()) return QPushButton::heightForWidth(width);
    // The height never drops below the layout's minimum, whatever the width gives.
    return std::max(layout()->heightForWidth(width), layout()->minimumSize().height());
}

void RowButton::childEvent(QChildEvent* event) {
    QPushButton::childEvent(event);
    // The child may still be under construction here, so its widget flag is tested instead of its
    // class; the attribute covers its own children too.
    if (event->added() && event->child()->isWidgetType())
        static_cast<QWidget*>(event->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace kit
