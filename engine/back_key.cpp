/*
 * Turns Escape and back key presses into a single flag shared by the event filter and the reader;
 * presses that arrive before it is read count as one.
 */
#include "engine/back_key.h"

#include <QKeyEvent>

namespace engine {

namespace {
bool backPressed = false;
}

void PressBackKey() { backPressed = true; }

bool ConsumeBackKey() {
    const bool pressed = backPressed;
    backPressed = false;
    return pressed;
}

bool BackKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Back) {
            PressBackKey();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace engine
