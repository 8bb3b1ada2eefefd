/*
 * Wraps the label's text with QTextLayout and paints the resulting lines itself. Layout does the
 * breaking, and the height, the painting and IsElided all ask it again with the width inside the
 * margins, so they agree for one width. Nothing is cached, so a new text or font counts at the
 * next call.
 */
#include "screens/kit/elided_label.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace kit {

// At least one line is kept: with 0, the test for the last line in Layout would compare with -1
// and the text would run on uncut.
ElidedLabel::ElidedLabel(QWidget* parent, int maxLines)
    : QLabel(parent), maxLines_(std::max(1, maxLines)) {
    // The width comes from the layout, not from the text.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

ElidedLabel::Lines ElidedLabel::Layout(int width) const {
    Lines lines;
    const QString whole = text();
    if (whole.isEmpty() || width <= 0) return lines;
    const QFontMetrics metrics(font());
    QTextLayout layout(whole, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        if (lines.texts.size() == maxLines_ - 1) {
            // The last line takes the rest of the text, cut with an ellipsis when it is longer.
            QString rest = whole.mid(line.textStart());
            rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
            const QString cut = metrics.elidedText(rest, Qt::ElideRight, width);
            // Compared after newlines became spaces, so a newline alone does not count as a cut.
            lines.elided = cut != rest;
            lines.texts.append(cut);
            break;
        }
        lines.texts.append(whole.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

bool ElidedLabel::IsElided() const { return Layout(contentsRect().width()).elided; }

int ElidedLabel::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    // Empty text or a width used up by the margins yields no lines, yet the label keeps one line's
    // height.
    const int lines =
        std::max<int>(1, static_cast<int>(Layout(width - m.left() - m.right()).texts.size()));
    return lines * QFontMetrics(font()).lineSpacing() + m.top() + m.bottom();
}

QSize ElidedLabel::sizeHint() const {
    const QMargins m = contentsMargins();
    const QFontMetrics metrics(font());
    // A text 500 pixels wide asks for 240 plus margins, and the height is then worked out for that
    // width.
    const int width = std::min(metrics.horizontalAdvance(text()), 240) + m.left() + m.right();
    return {width, heightForWidth(width)};
}

QSize ElidedLabel::minimumSizeHint() const {
    const QMargins m = contentsMargins();
    return {0, QFontMetrics(font()).lineSpacing() + m.top() + m.bottom()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    const QFontMetrics metrics(font());
    int y = area.top();
    for (const QString& line : Layout(area.width()).texts) {
        painter.drawText(
            QRect(area.left(), y, area.width(), metrics.lineSpacing()),
            static_cast<int>(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, line);
        y += metrics.lineSpacing();
    }
}

}  // namespace kit
