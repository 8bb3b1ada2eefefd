#pragma once
// A record's picture on one of several coloured backgrounds, all in one square: the editors'
// picture and the icon picker's rows. Each background carries a tone that the theme colours
// ("equip", "fish", "coral", "invert", "algae", "other", "creature").
#include <QLabel>
#include <QStringList>
#include <array>
#include <cstddef>

namespace kit {

template <std::size_t N>
struct PictureTile {
    QWidget* tile = nullptr;
    std::array<QWidget*, N> backgrounds{};
    QLabel* image = nullptr;
};

// Makes the square of side with one background per tone (all hidden) and the picture above
// them, pictureSide wide.
QWidget* MakePictureTile(QWidget* parent, const QStringList& tones, int side, int pictureSide,
                         QWidget** backgrounds, QLabel** image);

template <std::size_t N>
PictureTile<N> PictureTileOf(QWidget* parent, const std::array<const char*, N>& tones, int side,
                             int pictureSide) {
    PictureTile<N> made;
    QStringList names;
    for (const char* tone : tones) names.append(QString::fromLatin1(tone));
    made.tile = MakePictureTile(parent, names, side, pictureSide, made.backgrounds.data(), &made.image);
    return made;
}

}  // namespace kit
