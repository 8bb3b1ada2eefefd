#pragma once
// The creature lists' filters, in plain C++: the stored filter list (Type_CreatureShow values
// in LocalData::CreatureShow), which creatures pass it, the buttons' states read from it and
// how each button changes it. The creature screen and the stocking panel share them.
#include <vector>

#include "records/data_creature.h"

class Data_Center;

namespace creatures {

// What the first opening stores: every kind, living and dead, sold and unsold.
extern const std::vector<int> kFirstFilters;
// What show-all stores: the same without "living only".
extern const std::vector<int> kShowAllFilters;

// Whether creature In passes the filter list: every creature when it is empty; else its kind
// switched on (a type outside the catalog passes), its life (both, living only or dead only)
// and the first sale value in the list's order.
bool CheckIsShow(const std::vector<int>& list, const Data_Creature& In);

// The five button states: a kind 1 when on; life 0 dead only, 1 living only, 2 both; sale 0
// sold and unsold, 1 sold only, 2 unsold only.
struct FilterState {
    int nShow_Fish = 0;
    int nShow_Shanhu = 0;
    int nShow_Other = 0;
    int nShow_Live = 0;
    int nShow_Sell = 0;
    bool operator==(const FilterState&) const = default;
};

// Which sale value decides the sale state when the list holds more than one (an older save):
// the creature screen takes 6, then 7, then 8; the stocking panel lets 8 outrank 7 and 7
// outrank 6.
enum class SaleRank { AllSoldUnsold, UnsoldSoldAll };

// The states a list gives; the sale state keeps before's value when the list holds no sale
// value.
FilterState StateFromList(const std::vector<int>& list, FilterState before,
                          SaleRank rank = SaleRank::AllSoldUnsold);

// A button's change of the stored list: the values it adds, then those it removes.
struct ListEdit {
    std::vector<int> add;
    std::vector<int> remove;
    bool operator==(const ListEdit&) const = default;
};

int NextLife(int nShow_Live);  // 0, 1, 2, 0
int NextSale(int nShow_Sell);  // 0, 1, 2, 0
// A kind switch (value 1, 2 or 3) turned on or off.
ListEdit KindEdit(int value, bool on);
// The life button now at nShow_Live, the sale button now at nShow_Sell.
ListEdit LifeEdit(int nShow_Live);
ListEdit SaleEdit(int nShow_Sell);

// The five filter buttons; pressing one steps its state on and gives the change it makes to
// the stored list. The creature screen and the stocking panel press them alike.
enum class FilterButton { Fish, Coral, Other, Life, Sale };
ListEdit Press(FilterState& state, FilterButton button);

// Makes the change in the store's list; every add and remove that changes the list writes
// the save record, one that would change nothing is left out.
void Apply(Data_Center& store, const ListEdit& edit);
// Replaces the stored list with values (empties it, then adds each).
void Store(Data_Center& store, const std::vector<int>& values);

}  // namespace creatures
