/*
 * Draws a progress bar from a fraction that its setter keeps within bounds, and changes toggles
 * and drop-downs with their signals blocked.
 */
#include "engine/controls.h"

#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

namespace engine {

ProgressFill::ProgressFill(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ProgressFill::setValue(double v) {
    // NaN is caught first because it compares false with both bounds, so the clamp could not
    // correct it; 1.7 becomes 1.0.
    const double clamped = std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
    if (clamped == value_) return;
    value_ = clamped;
    update();
}

void ProgressFill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height as radius makes both ends semicircles.
    const qreal radius = track.height() / 2;
    painter.setBrush(palette().color(QPalette::Mid));
    painter.drawRoundedRect(track, radius, radius);
    if (value_ <= 0) return;
    // The fill is clipped to the track so that a short fill keeps the track's rounded end.
    QPainterPath clip;
    clip.addRoundedRect(track, radius, radius);
    painter.setClipPath(clip);
    QRectF fill = track;
    // At 0.25 a track 200 wide gets a fill 50 wide.
    fill.setWidth(track.width() * value_);
    painter.setBrush(palette().color(QPalette::Highlight));
    painter.drawRoundedRect(fill, radius, radius);
}

void SetWithoutNotify(QAbstractButton* toggle, bool on) {
    if (!toggle) return;
    // Holds back every signal of the toggle until return, then restores the earlier blocking
    // state.
    const QSignalBlocker blocker(toggle);
    toggle->setChecked(on);
}

void SetWithoutNotify(QComboBox* dropDown, int index) {
    if (!dropDown) return;
    const QSignalBlocker blocker(dropDown);
    dropDown->setCurrentIndex(index);
}

}  // namespace engine
