/*
 * Fetches the label's text from the table by its key and shows all of it or only the words on one
 * side of the figure. Each show refreshes the text, and the first one adds another refresh on the
 * next frame.
 */
#include "shell/my_text.h"

#include <QPointer>
#include <QShowEvent>

#include "engine/frame_loop.h"
#include "shell/config.h"

MyText::MyText(QWidget* parent, const QString& name) : QLabel(parent) {
    if (!name.isEmpty()) setObjectName(name);
}

MyText::MyText(QWidget* parent, const QString& name, TextKey key) : MyText(parent, name) {
    SetKey(key);
}

void MyText::RefreshUI() {
    if (String_ID == QStringLiteral("0")) return;
    const QString text = Config::G().LocalizeStored(String_ID);
    switch (TextPart) {
        case Part::Whole:
            setText(text);
            break;
        // "已售 {0} 件" gives "已售 " here: the trailing space becomes a right margin of FigureGap and
        // the text is trimmed. The emptiness test keeps back() off an empty string, as "{0} sold"
        // gives.
        case Part::BeforeFigure: {
            const QString part = text.section(QStringLiteral("{0}"), 0, 0);
            const bool spaced = !part.trimmed().isEmpty() && part.back().isSpace();
            setContentsMargins(0, 0, spaced ? FigureGap : 0, 0);
            setText(part.trimmed());
            break;
        }
        // The mirror case: "{0} ago" gives " ago", shown as "ago" with the gap on the left.
        case Part::AfterFigure: {
            const QString part = text.section(QStringLiteral("{0}"), 1);
            const bool spaced = !part.trimmed().isEmpty() && part.front().isSpace();
            setContentsMargins(spaced ? FigureGap : 0, 0, 0, 0);
            setText(part.trimmed());
            break;
        }
    }
}

void MyText::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    RefreshUI();
    if (!started_) {
        // The label's start: on the next frame, after every first creation of the launch
        // (the table is loaded by then).
        started_ = true;
        // The label may be deleted before the next frame, so the callback holds a guarded pointer.
        QPointer<MyText> self(this);
        engine::FrameLoop::Instance().RunLater([self] {
            if (self) self->RefreshUI();
        });
    }
}
