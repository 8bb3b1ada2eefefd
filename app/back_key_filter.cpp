/*
 * Passes a press of Escape or Back to the engine and ends the event there, so the widget with the
 * focus doesn't see it.
 */
#include "app/back_key_filter.h"

#include <QKeyEvent>

#include "engine/back_key.h"

namespace app {

bool BackKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Back) {
            engine::PressBackKey();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace app
