/*
 * Builds filter buttons that carry several faces, each a picture and a caption, stacked in one
 * grid cell. StateButton makes the button and its grid, Face adds a face to that cell, and
 * SaleFaces fills one button with three. Nothing here hides a face, so the caller picks the one to
 * show.
 */
#include "screens/kit/state_button.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>

#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"

namespace kit {

using namespace metrics;

namespace {

// The picture in grey at a third of its strength.
QPixmap Faded(const QPixmap& picture) {
    // Plain ARGB32 stores colour apart from alpha, so the alpha can be lowered alone;
    // premultiplied colours would have to shrink with it.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(line[x]);
            // Opaque pure red becomes grey 87 with alpha 102 (255 * 2 / 5).
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 5);
        }
    }
    return QPixmap::fromImage(image);
}

}  // namespace

QPushButton* StateButton(QWidget* parent) {
    QPushButton* button = LayoutButton(parent);
    button->setProperty("role", "chip");
    auto* grid = new QGridLayout(button);
    grid->setContentsMargins(kInlineGap, 0, kInlineGap, 0);
    return button;
}

QWidget* Face(QPushButton* button, TextKey key, const QString& name, const QString& folder,
              const QString& picture, bool dim) {
    auto* face = new QWidget(button);
    face->setObjectName(name);
    // Presses must pass through the face to the button that lies under it.
    face->setAttribute(Qt::WA_TransparentForMouseEvents);
    QHBoxLayout* row = Row(face, 0, kTightGap + 2);
    row->addStretch();
    QLabel* image = Image(face, folder, picture, kIconSide);
    if (dim) image->setPixmap(Faded(image->pixmap()));
    row->addWidget(image);
    MyText* caption =
        Caption(face, key, dim ? QStringLiteral("chipoff") : QStringLiteral("chipon"));
    caption->setWordWrap(false);
    row->addWidget(caption);
    row->addStretch();
    // The cast is unchecked: the button must come from StateButton, whose layout is a grid.
    static_cast<QGridLayout*>(button->layout())->addWidget(face, 0, 0);
    return face;
}

std::array<QWidget*, 3> SaleFaces(QPushButton* button) {
    const QString ui = QStringLiteral("ui");
    return {Face(button, txt::SoldUnsold_604, "img_all", ui, "sale_all"),
            Face(button, txt::Sold_605, "img_sold", ui, "sale_sold"),
            Face(button, txt::Unsold_606, "img_unsold", ui, "sale_unsold")};
}

}  // namespace kit
