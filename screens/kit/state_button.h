#pragma once
// A filter button that shows its state with one of its faces, each a picture beside a caption:
// a switch has an "on" and a dim "off" face, a button that cycles one face per state. The
// screen names the faces (they are the images its filter state shows and hides) and shows one
// at a time (kit::ShowOnly).
#include <QPushButton>
#include <QString>
#include <array>

#include "shell/text_keys.h"

namespace kit {

QPushButton* StateButton(QWidget* parent);

// Adds a face named name to the button: the picture folder/picture beside the localized
// caption of key; a dim face draws both faded, the look of a switch that is off.
QWidget* Face(QPushButton* button, TextKey key, const QString& name, const QString& folder,
              const QString& picture, bool dim = false);

// The three faces of a sale filter, indexed by its state: sold and unsold ("img_all"), sold
// only ("img_sold"), unsold only ("img_unsold"). The creature and equipment lists share them.
std::array<QWidget*, 3> SaleFaces(QPushButton* button);

}  // namespace kit
