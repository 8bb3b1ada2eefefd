/*
 * Lays a button over a widget and keeps it there with an event filter that refits it on resize and
 * show.
 */
#include "screens/kit/press_area.h"

#include <QEvent>

namespace kit {

namespace {

// Keeps the button over the whole of the widget it watches.
class Cover : public QObject {
public:
    Cover(QWidget* widget, QPushButton* button) : QObject(button), button_(button) {
        // The filter is the button's child, so it goes when the button does.
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            button_->setGeometry(static_cast<QWidget*>(watched)->rect());
            button_->raise();
        }
        // False lets the widget handle the event as well.
        return false;
    }

private:
    QPushButton* button_;
};

}  // namespace

QPushButton* PressArea(QWidget* widget) {
    auto* button = new QPushButton(widget);
    button->setProperty("role", "pressarea");
    button->setCursor(Qt::PointingHandCursor);
    button->setGeometry(widget->rect());
    new Cover(widget, button);
    return button;
}

}  // namespace kit
