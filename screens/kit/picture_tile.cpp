/*
 * Stacks one hidden background per tone and a picture in a single grid cell, and hands the parts
 * back through the caller's pointers.
 */
#include "screens/kit/picture_tile.h"

#include <QGridLayout>

namespace kit {

QWidget* MakePictureTile(QWidget* parent, const QStringList& tones, int side, int pictureSide,
                         QWidget** backgrounds, QLabel** image) {
    auto* tile = new QWidget(parent);
    tile->setFixedSize(side, side);
    // Every part stands in the one cell of the grid: the backgrounds below, the picture above.
    auto* grid = new QGridLayout(tile);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < tones.size(); ++i) {
        auto* background = new QFrame(tile);
        background->setProperty("role", "tile");
        background->setProperty("tone", tones[i]);
        background->hide();
        grid->addWidget(background, 0, 0);
        // The caller's array needs room for tones.size() entries; PictureTileOf sizes both from
        // the same N.
        backgrounds[i] = background;
    }
    auto* picture = new QLabel(tile);
    picture->setAlignment(Qt::AlignCenter);
    picture->setFixedSize(pictureSide, pictureSide);
    // The mouse passes through the picture to whatever lies under it.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    grid->addWidget(picture, 0, 0, Qt::AlignCenter);
    *image = picture;
    return tile;
}

}  // namespace kit
