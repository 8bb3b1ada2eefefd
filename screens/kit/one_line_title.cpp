#include "screens/kit/one_line_title.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace kit {

namespace {

constexpr double kSmallerTitle = 0.85;

}  // namespace

OneLineTitle::OneLineTitle(QWidget* parent, const QString& name, std::optional<TextKey> key)
    : MyText(parent, name) {
    if (key) SetKey(*key);
    setWordWrap(false);
    // The bar gives the title what its other controls leave; the text never widens it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize OneLineTitle::minimumSizeHint() const { return {0, MyText::minimumSizeHint().height()}; }

void OneLineTitle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect();
    // A title a little too long for the bar is drawn a size smaller before it is cut.
    QFont face = font();
    if (QFontMetrics(face).horizontalAdvance(text()) > area.width()) {
        if (face.pixelSize() > 0)
            face.setPixelSize(qRound(face.pixelSize() * kSmallerTitle));
        else
            face.setPointSizeF(face.pointSizeF() * kSmallerTitle);
        painter.setFont(face);
    }
    const QString shown = QFontMetrics(face).elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, int(alignment()) | Qt::TextSingleLine, palette(),
                          isEnabled(), shown, foregroundRole());
}

}  // namespace kit
