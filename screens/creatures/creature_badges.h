#pragma once
// The creature type badges: a small coloured label with the type's name, one per type of the
// creature catalog, of which a row or the detail panel shows the one of its creature.
#include <QWidget>
#include <array>

#include "shell/text_keys.h"

namespace creatures {

std::array<QWidget*, 5> TypeBadges(QWidget* parent);

// A badge with the caption of key in the tone the theme colours ("dead", "sold", ...).
QWidget* Badge(QWidget* parent, TextKey key, const char* tone);

}  // namespace creatures
