#include "app/script_input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRect>
#include <QVector>

namespace app {

namespace {

void SendMouse(QWidget* widget, QEvent::Type type, const QPointF& at) {
    const QPointF global = widget->mapToGlobal(at);
    const QPointF inWindow = widget->window()->mapFromGlobal(global);
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, at, inWindow, global, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The key code and the text of one character typed.
struct Key {
    int code = 0;
    QString text;
};

Key KeyOf(QChar c) {
    if (c == '\t') return {Qt::Key_Tab, {}};
    if (c == '\n') return {Qt::Key_Return, QStringLiteral("\r")};
    const ushort u = c.toUpper().unicode();
    // Printable ASCII characters have key codes of their own (letters by their capital).
    if (u >= 0x20 && u < 0x7f) return {u, QString(c)};
    return {Qt::Key_unknown, QString(c)};
}

QString Unescaped(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const QChar next = text[i + 1];
            if (next == 't' || next == 'n' || next == '\\') {
                out += next == 't' ? QChar('\t') : next == 'n' ? QChar('\n') : QChar('\\');
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

QVector<QRect> Geometries(QWidget* root) {
    QVector<QRect> shapes;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->isVisible()) shapes.append(QRect(w->mapTo(root, QPoint(0, 0)), w->size()));
    }
    return shapes;
}

}  // namespace

void TapCentre(QWidget* widget) {
    QWidget* window = widget->window();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    const QPointF centre = QRectF(widget->rect()).center();
    // A press gives focus to a control that takes it by a click, as the application does for
    // a press that comes from the window system.
    if (widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus)
        widget->setFocus(Qt::MouseFocusReason);
    SendMouse(widget, QEvent::MouseButtonPress, centre);
    SendMouse(widget, QEvent::MouseButtonRelease, centre);
    QCoreApplication::processEvents();
}

bool PressKeys(const QString& text, QString* reason) {
    for (const QChar c : Unescaped(text)) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused) {
            *reason = QStringLiteral("no control has the focus");
            return false;
        }
        const Key key = KeyOf(c);
        QKeyEvent press(QEvent::KeyPress, key.code, Qt::NoModifier, key.text);
        QApplication::sendEvent(focused, &press);
        // The press may have moved the focus (Tab) or closed the control (Enter).
        QWidget* after = QApplication::focusWidget();
        QKeyEvent release(QEvent::KeyRelease, key.code, Qt::NoModifier, key.text);
        QApplication::sendEvent(after ? after : focused, &release);
        QCoreApplication::processEvents();
    }
    return true;
}

void SettleWindow(QWidget* root) {
    QVector<QRect> before = Geometries(root);
    for (int round = 0; round < 20; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QVector<QRect> after = Geometries(root);
        if (after == before) return;
        before = std::move(after);
    }
}

}  // namespace app
