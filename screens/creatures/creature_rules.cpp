/*
 * Turns the stored filter list into a verdict per creature and into button states, and a button
 * press into edits of that list. Press steps the state and picks the edit, and Apply carries it to
 * the store; CheckIsShow reads the list itself, not the states. The edits name their values as
 * plain numbers, which have to match Type_CreatureShow.
 */
#include "screens/creatures/creature_rules.h"

#include <algorithm>

#include "records/enums.h"
#include "store/data_center.h"

namespace creatures {

namespace {

constexpr int V(Type_CreatureShow value) { return static_cast<int>(value); }

bool Holds(const std::vector<int>& list, Type_CreatureShow value) {
    return std::find(list.begin(), list.end(), V(value)) != list.end();
}

}  // namespace

const std::vector<int> kFirstFilters = {1, 2, 3, 4, 5, 6};
const std::vector<int> kShowAllFilters = {1, 2, 3, 5, 6};

bool CheckIsShow(const std::vector<int>& list, const Data_Creature& In) {
    using T = Type_CreatureShow;
    if (list.empty()) return true;
    switch (In.nType) {
        case 0:
            if (!Holds(list, T::Type_Fish)) return false;
            break;
        case 1:
            if (!Holds(list, T::Type_shanhu)) return false;
            break;
        case 2:
        case 3:
        case 4:
            if (!Holds(list, T::Type_Other)) return false;
            break;
        default:
            break;
    }
    if (!Holds(list, T::Type_LiveAll)) {
        // With living only in the list a dead creature gives true == true and is turned away; with
        // neither life value a living one gives false == false and is turned away.
        if (Holds(list, T::Type_Live) == In.bDead) return false;
    }
    // The first sale value decides, so {6, 7} passes sold and unsold alike while {7, 6} passes
    // sold only.
    for (int value : list) {
        if (value == V(T::Type_Selled_All)) return true;
        if (value == V(T::Type_Selled)) return In.bSell;
        if (value == V(T::Type_NoSelled)) return !In.bSell;
    }
    return true;
}

FilterState StateFromList(const std::vector<int>& list, FilterState before, SaleRank rank) {
    using T = Type_CreatureShow;
    FilterState s = before;
    s.nShow_Fish = Holds(list, T::Type_Fish) ? 1 : 0;
    s.nShow_Shanhu = Holds(list, T::Type_shanhu) ? 1 : 0;
    s.nShow_Other = Holds(list, T::Type_Other) ? 1 : 0;
    s.nShow_Live = Holds(list, T::Type_LiveAll) ? 2 : Holds(list, T::Type_Live) ? 1 : 0;
    const T order[3] = {T::Type_Selled_All, T::Type_Selled, T::Type_NoSelled};
    for (int i = 0; i < 3; ++i) {
        // order is indexed by the sale state, and the rank only turns the search round: a list
        // with 6 and 8 gives state 0 from the front and 2 from the back.
        const int at = rank == SaleRank::AllSoldUnsold ? i : 2 - i;
        if (Holds(list, order[at])) {
            s.nShow_Sell = at;
            break;
        }
    }
    return s;
}

int NextLife(int nShow_Live) { return (nShow_Live + 1) % 3; }
int NextSale(int nShow_Sell) { return (nShow_Sell + 1) % 3; }

ListEdit KindEdit(int value, bool on) { return on ? ListEdit{{value}, {}} : ListEdit{{}, {value}}; }

ListEdit Press(FilterState& state, FilterButton button) {
    switch (button) {
        case FilterButton::Fish:
            state.nShow_Fish = 1 - state.nShow_Fish;
            return KindEdit(1, state.nShow_Fish == 1);
        case FilterButton::Coral:
            state.nShow_Shanhu = 1 - state.nShow_Shanhu;
            return KindEdit(2, state.nShow_Shanhu == 1);
        case FilterButton::Other:
            state.nShow_Other = 1 - state.nShow_Other;
            return KindEdit(3, state.nShow_Other == 1);
        case FilterButton::Life:
            state.nShow_Live = NextLife(state.nShow_Live);
            return LifeEdit(state.nShow_Live);
        case FilterButton::Sale:
            state.nShow_Sell = NextSale(state.nShow_Sell);
            return SaleEdit(state.nShow_Sell);
    }
    return {};
}

ListEdit LifeEdit(int nShow_Live) {
    switch (nShow_Live) {
        case 1:
            return {{4}, {5}};
        case 2:
            return {{5}, {4}};
        default:
            // Dead only has no value of its own; it is the absence of both.
            return {{}, {4, 5}};
    }
}

// Each state leaves a single sale value, so that list order and rank no longer matter.
ListEdit SaleEdit(int nShow_Sell) {
    switch (nShow_Sell) {
        case 1:
            return {{7}, {6, 8}};
        case 2:
            return {{8}, {7, 6}};
        default:
            return {{6}, {7, 8}};
    }
}

void Apply(Data_Center& store, const ListEdit& edit) {
    const std::vector<int>& list = store.GetCreatureShow();
    auto holds = [&list](int v) { return std::find(list.begin(), list.end(), v) != list.end(); };
    // Adding comes first: going from sold and unsold to sold only, {6} becomes {6, 7} and then
    // {7}, and is never empty, which would let every creature pass.
    for (int v : edit.add)
        if (!holds(v)) store.SetCreatureShow(v);
    for (int v : edit.remove)
        if (holds(v)) store.RemoveCreatureShow(v);
}

void Store(Data_Center& store, const std::vector<int>& values) {
    // values must not be the store's own list, which is emptied here before values is read.
    store.ClearAllCreatureShow();
    for (int v : values) store.SetCreatureShow(v);
}

}  // namespace creatures
