#pragma once
// The creature lists' filter buttons: three kind switches (fish, coral, other) and the life and
// sale buttons that cycle through their states; each screen places its own show-all button. They stand in "Filter/btn_list"
// below the widget given, each state drawn by one face of its button at the paths the lists
// look them up by ("Filter/btn_list/Btn_Fish/img_on", ".../Btn_dead/img_life", ...). The
// creature screen and the stocking panel build the same bar.
#include <QPushButton>
#include <array>
#include <functional>
#include <vector>

#include "engine/behaviour.h"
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

// The filter control of a creature list: the bar, its five states and the stored list they
// come from and change. It binds to its screen the five states (nShow_Fish, nShow_Shanhu,
// nShow_Other, nShow_Live, nShow_Sell), the sale faces "FilterObj" and the faces of the kind
// and life buttons (Obj_FishOn, Obj_FishOff, ... Obj_Liveall), and wires the buttons to the
// screen's handlers Btn_Fish_CallBack, Btn_shanhu_CallBack, Btn_Other_CallBack,
// Btn_Live_CallBack and Btn_Sell_CallBack, which press the control.
class FilterControl {
public:
    // rank: which sale value a list with several decides by; changed: the list shows again
    // after a press or show-all has changed the stored list.
    FilterControl(SaleRank rank, std::function<void()> changed)
        : rank_(rank), changed_(std::move(changed)) {}

    // Builds the bar under parent (the screen places Bar().Filter) and binds it to screen.
    void Build(engine::Behaviour* screen, QWidget* parent);
    const FilterBar& Bar() const { return bar_; }
    const FilterState& State() const { return state_; }

    // The states of the stored list, shown.
    void Load(const std::vector<int>& stored);
    // The list opens: the first filters stored if there are none yet, then loaded.
    void Open();
    // A button pressed: its new state shown, the stored list changed, the list shown again.
    void Press(FilterButton button);
    // Every creature shown: the show-all filters stored and loaded, the list shown again.
    void ShowAll();

private:
    SaleRank rank_;
    std::function<void()> changed_;
    FilterBar bar_;
    FilterState state_;
};

}  // namespace creatures
