#include "screens/kit/one_line_title.h"

#include <QPainter>
#include <QStyle>

namespace kit {

OneLineTitle::OneLineTitle(QWidget* parent, const QString& name, const QString& stringId)
    : MyText(parent, name, stringId) {
    setWordWrap(false);
    // The bar gives the title what its other controls leave; the text never widens it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize OneLineTitle::minimumSizeHint() const { return {0, MyText::minimumSizeHint().height()}; }

void OneLineTitle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, int(alignment()) | Qt::TextSingleLine, palette(),
                          isEnabled(), shown, foregroundRole());
}

}  // namespace kit
