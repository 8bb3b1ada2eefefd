#pragma once
// The creature lists' filter buttons: three kind switches (fish, coral, other) and the life and
// sale buttons that cycle through their states; each screen places its own show-all button. They stand in "Filter/btn_list"
// below the widget given, each state drawn by one face of its button at the paths the lists
// look them up by ("Filter/btn_list/Btn_Fish/img_on", ".../Btn_dead/img_life", ...). The
// creature screen and the stocking panel build the same bar.
#include <QPushButton>
#include <array>

#include "screens/creatures/creature_rules.h"

namespace creatures {

struct FilterBar {
    QWidget* Filter = nullptr;
    QPushButton* Btn_Fish = nullptr;
    QPushButton* Btn_coral = nullptr;
    QPushButton* Btn_other = nullptr;
    QPushButton* Btn_dead = nullptr;
    QPushButton* Btn_sell = nullptr;
    QWidget* FishOn = nullptr;
    QWidget* FishOff = nullptr;
    QWidget* shanhuOn = nullptr;
    QWidget* shanhuOff = nullptr;
    QWidget* otherOn = nullptr;
    QWidget* otherOff = nullptr;
    QWidget* LiveOn = nullptr;
    QWidget* Liveoff = nullptr;
    QWidget* Liveall = nullptr;
    std::array<QWidget*, 3> sale{};  // sold and unsold, sold only, unsold only
};

// Builds "Filter" with its buttons under parent; the caller places bar.Filter and wires the
// buttons.
FilterBar MakeFilterBar(QWidget* parent);

// Shows the faces that the five states give (each kind's on or off face, the life face, the
// sale face).
void ShowState(const FilterBar& bar, const FilterState& state);

}  // namespace creatures
