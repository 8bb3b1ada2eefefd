// The creature lists' filters as tables: which creatures pass a stored list, the button states
// a list gives, and what each button does to the list.
#include "screens/creatures/creature_rules.h"

#include <gtest/gtest.h>

#include <vector>

using namespace creatures;

namespace {

Data_Creature Creature(int type, bool dead = false, bool sold = false) {
    Data_Creature c;
    c.nType = type;
    c.bDead = dead;
    c.bSell = sold;
    return c;
}

struct PassCase {
    const char* what;
    // The numbers are the stored filter values: 1 to 3 switch on fish, coral and other, 4 and 5
    // concern living and dead, and 6 to 8 mean all, sold only and unsold only.
    std::vector<int> list;
    Data_Creature creature;
    bool passes;
};

void PrintTo(const PassCase& c, std::ostream* os) { *os << c.what; }

class PassTable : public testing::TestWithParam<PassCase> {};

TEST_P(PassTable, TheCreaturePassesOrNot) {
    const PassCase& c = GetParam();
    EXPECT_EQ(CheckIsShow(c.list, c.creature), c.passes) << c.what;
}

// Types 2 to 4 all count as other, and type 7 belongs to no kind, so no kind button hides it. For
// life, 5 shows both even beside 4, 4 alone shows the living, and neither shows only the dead; an
// entirely empty list is the exception and passes everything. For sale, the value that comes first
// in the list decides, and none passes both.
const PassCase kPasses[] = {
    {"an empty list passes a dead sold invertebrate", {}, Creature(2, true, true), true},
    {"the first list passes a living fish", kFirstFilters, Creature(0), true},
    {"the first list passes a dead sold coral", kFirstFilters, Creature(1, true, true), true},
    {"fish off hides a fish", {2, 3, 5, 6}, Creature(0), false},
    {"coral off hides a coral", {1, 3, 5, 6}, Creature(1), false},
    {"other off hides an invertebrate", {1, 2, 5, 6}, Creature(2), false},
    {"other off hides an alga", {1, 2, 5, 6}, Creature(3), false},
    {"other off hides type 4", {1, 2, 5, 6}, Creature(4), false},
    {"type 7 passes with every kind off", {5, 6}, Creature(7), true},
    {"living only hides the dead", {1, 4, 6}, Creature(0, true), false},
    {"living only keeps the living", {1, 4, 6}, Creature(0), true},
    {"dead only hides the living", {1, 6}, Creature(0), false},
    {"dead only keeps the dead", {1, 6}, Creature(0, true), true},
    {"both wins over living only", {1, 4, 5, 6}, Creature(0, true), true},
    {"sold only hides the unsold", {1, 5, 7}, Creature(0), false},
    {"sold only keeps the sold", {1, 5, 7}, Creature(0, false, true), true},
    {"unsold only hides the sold", {1, 5, 8}, Creature(0, false, true), false},
    {"8 before 7 passes only the unsold: unsold", {1, 5, 8, 7}, Creature(0), true},
    {"8 before 7 passes only the unsold: sold", {1, 5, 8, 7}, Creature(0, false, true), false},
    {"no sale value passes the sold", {1, 5}, Creature(0, false, true), true},
};

INSTANTIATE_TEST_SUITE_P(Filters, PassTable, testing::ValuesIn(kPasses));

TEST(FilterStateTest, AListGivesTheButtonStates) {
    struct Case {
        std::vector<int> list;
        // The five numbers are fish, coral, other, the life state and the sale state. Only the
        // sale state can survive from here; the other four are worked out from the list alone.
        FilterState before;
        // The rank settles which of several sale values wins, whatever their order in the list.
        // {6, 7, 8} gives all under the first rank and unsold under the second. This differs from
        // CheckIsShow, which goes by list order.
        SaleRank rank;
        FilterState after;
    };
    const Case cases[] = {
        {kFirstFilters, {}, SaleRank::AllSoldUnsold, {1, 1, 1, 2, 0}},
        {kShowAllFilters, {}, SaleRank::AllSoldUnsold, {1, 1, 1, 2, 0}},
        {{1, 4, 8}, {}, SaleRank::AllSoldUnsold, {1, 0, 0, 1, 2}},
        {{3}, {}, SaleRank::AllSoldUnsold, {0, 0, 1, 0, 0}},
        // No sale value: the sale state stays as it was.
        {{2}, {0, 0, 0, 0, 2}, SaleRank::AllSoldUnsold, {0, 1, 0, 0, 2}},
        // Several sale values: the creature screen takes 6, then 7; the stocking panel 8, then 7.
        {{6, 7, 8}, {}, SaleRank::AllSoldUnsold, {0, 0, 0, 0, 0}},
        {{7, 8}, {}, SaleRank::AllSoldUnsold, {0, 0, 0, 0, 1}},
        {{6, 7, 8}, {}, SaleRank::UnsoldSoldAll, {0, 0, 0, 0, 2}},
        {{6, 7}, {}, SaleRank::UnsoldSoldAll, {0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(StateFromList(c.list, c.before, c.rank), c.after);
}

TEST(FilterEditTest, TheLifeAndSaleButtonsCycleAndRewriteTheirValues) {
    // From both: dead only, living only, both again.
    EXPECT_EQ(NextLife(2), 0);
    // An edit holds the values to add, then those to remove. Dead only has no value of its own, so
    // it is stored by removing both 4 and 5.
    EXPECT_EQ(LifeEdit(0), (ListEdit{{}, {4, 5}}));
    EXPECT_EQ(NextLife(0), 1);
    EXPECT_EQ(LifeEdit(1), (ListEdit{{4}, {5}}));
    EXPECT_EQ(NextLife(1), 2);
    EXPECT_EQ(LifeEdit(2), (ListEdit{{5}, {4}}));

    EXPECT_EQ(NextSale(0), 1);
    // Each sale edit removes the other two values, so a list changed through these buttons keeps a
    // single one and the choice by order or rank does not arise.
    EXPECT_EQ(SaleEdit(1), (ListEdit{{7}, {6, 8}}));
    EXPECT_EQ(NextSale(1), 2);
    EXPECT_EQ(SaleEdit(2), (ListEdit{{8}, {7, 6}}));
    EXPECT_EQ(NextSale(2), 0);
    EXPECT_EQ(SaleEdit(0), (ListEdit{{6}, {7, 8}}));

    // Switching a kind touches only its own value, so the kinds combine freely.
    EXPECT_EQ(KindEdit(2, true), (ListEdit{{2}, {}}));
    EXPECT_EQ(KindEdit(2, false), (ListEdit{{}, {2}}));
}

}  // namespace
