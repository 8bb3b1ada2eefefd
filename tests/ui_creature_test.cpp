// The livestock screen on the real store, for what the scenarios cannot reach: the filter cases
// as one table over a small record (a type outside the catalog among them), the rows' figures,
// the pooled rows, the order repaired only when it needs it, and the editor's guards.
#include "screens/creatures/ui_creature.h"

#include <gtest/gtest.h>

#include "creature_screen_fixture.h"
#include "engine/controls.h"
#include "platform/pref_store.h"

namespace {

// Five creatures, newest purchase first: a living alga (5 days), a living fish (12 days), a
// coral dead 10.9 days after purchase (30 days), a creature of type 7 (40 days) and an
// invertebrate sold 50 days after purchase (60 days).
class CreatureListTest : public CreatureScreenTest {
protected:
    void SetUp() override {
        CreatureScreenTest::SetUp();
        Add("Chaeto", 3, 5);
        Add("Nemo", 0, 12);
        auto coral = Add("Hammer", 1, 30);
        coral->bDead = true;
        coral->DeadTime = coral->CreateTime + static_cast<std::int64_t>(10.9 * kTicksPerDay);
        DC().MarkChanged(*coral);
        Add("Mystery", 7, 40);
        auto shrimp = Add("Shrimp", 2, 60);
        shrimp->bSell = true;
        shrimp->nSellPrice = 60;
        shrimp->SellTime = shrimp->CreateTime + 50 * kTicksPerDay;
        DC().MarkChanged(*shrimp);
        DC().SaveToLocal();
    }
};

struct FilterCase {
    const char* what;
    std::vector<int> stored;  // the stored list before the first opening
    std::vector<void (UI_Creature::*)()> presses;
    std::vector<std::string> shown;
    int hidden;
    std::vector<int> after;  // the stored list afterwards
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.what; }

class FilterTable : public CreatureListTest, public testing::WithParamInterface<FilterCase> {};

TEST_P(FilterTable, TheButtonsShowTheCreaturesThatPass) {
    const FilterCase& c = GetParam();
    for (int v : c.stored) DC().SetCreatureShow(v);
    panel_->OpenUI();
    for (auto press : c.presses) (panel_->*press)();
    EXPECT_EQ(Names(), c.shown);
    EXPECT_EQ(panel_->nHideCnt(), c.hidden);
    EXPECT_EQ(DC().GetCreatureShow(), c.after);
    auto* line = panel_->BaseList->Content()->findChild<QLabel*>("Hide_num");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text().toStdString(), std::to_string(c.hidden) + " hidden by filters");
    EXPECT_TRUE(line->isVisibleTo(panel_));
}

using P = void (UI_Creature::*)();
const P kFish = &UI_Creature::Btn_Fish_CallBack;
const P kCoral = &UI_Creature::Btn_shanhu_CallBack;
const P kOther = &UI_Creature::Btn_Other_CallBack;
const P kLife = &UI_Creature::Btn_Live_CallBack;
const P kSale = &UI_Creature::Btn_Sell_CallBack;
const P kAll = &UI_Creature::Btn_ShowAll;

const FilterCase kFilterCases[] = {
    {"first opening stores every kind, living and dead, sold and unsold", {}, {},
     {"Chaeto", "Nemo", "Hammer", "Mystery", "Shrimp"}, 0, {1, 2, 3, 4, 5, 6}},
    {"fish off", {}, {kFish}, {"Chaeto", "Hammer", "Mystery", "Shrimp"}, 1, {2, 3, 4, 5, 6}},
    {"all kinds off leaves the type outside the catalog", {}, {kFish, kCoral, kOther},
     {"Mystery"}, 4, {4, 5, 6}},
    {"life from both: dead only", {}, {kLife}, {"Hammer"}, 4, {1, 2, 3, 6}},
    {"life then: living only", {}, {kLife, kLife}, {"Chaeto", "Nemo", "Mystery", "Shrimp"}, 1,
     {1, 2, 3, 6, 4}},
    {"life then: both again", {}, {kLife, kLife, kLife},
     {"Chaeto", "Nemo", "Hammer", "Mystery", "Shrimp"}, 0, {1, 2, 3, 6, 5}},
    {"show-all stores the kinds, both and all sales, without living only", {}, {kFish, kLife, kAll},
     {"Chaeto", "Nemo", "Hammer", "Mystery", "Shrimp"}, 0, {1, 2, 3, 5, 6}},
    {"show-all, then life steps from both to dead only", {}, {kAll, kLife}, {"Hammer"}, 4,
     {1, 2, 3, 6}},
    {"sold only", {}, {kSale}, {"Shrimp"}, 4, {1, 2, 3, 4, 5, 7}},
    {"unsold only", {}, {kSale, kSale}, {"Chaeto", "Nemo", "Hammer", "Mystery"}, 1,
     {1, 2, 3, 4, 5, 8}},
    {"an older list with 8 before 7 shows the unsold only", {1, 2, 3, 5, 8, 7}, {},
     {"Chaeto", "Nemo", "Hammer", "Mystery"}, 1, {1, 2, 3, 5, 8, 7}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FilterTable, testing::ValuesIn(kFilterCases));

TEST_F(CreatureListTest, TheButtonFacesFollowTheState) {
    panel_->OpenUI();
    EXPECT_TRUE(panel_->Bar().FishOn->isVisibleTo(panel_));
    EXPECT_FALSE(panel_->Bar().FishOff->isVisibleTo(panel_));
    EXPECT_TRUE(panel_->Bar().Liveall->isVisibleTo(panel_));
    EXPECT_TRUE(panel_->Bar().sale[0]->isVisibleTo(panel_));
    panel_->Btn_Fish_CallBack();
    panel_->Btn_Live_CallBack();
    panel_->Btn_Sell_CallBack();
    EXPECT_FALSE(panel_->Bar().FishOn->isVisibleTo(panel_));
    EXPECT_TRUE(panel_->Bar().FishOff->isVisibleTo(panel_));
    EXPECT_TRUE(panel_->Bar().Liveoff->isVisibleTo(panel_));
    EXPECT_FALSE(panel_->Bar().Liveall->isVisibleTo(panel_));
    EXPECT_FALSE(panel_->Bar().sale[0]->isVisibleTo(panel_));
    EXPECT_TRUE(panel_->Bar().sale[1]->isVisibleTo(panel_));
    EXPECT_EQ(panel_->nShow_Fish(), 0);
    EXPECT_EQ(panel_->nShow_Live(), 0);
    EXPECT_EQ(panel_->nShow_Sell(), 1);
    // The stored list survives: a new opening reads the same states from it.
    panel_->CloseUI();
    panel_->OpenUI();
    EXPECT_EQ(panel_->nShow_Fish(), 0);
    EXPECT_EQ(panel_->nShow_Live(), 0);
    EXPECT_EQ(panel_->nShow_Sell(), 1);
}

TEST_F(CreatureListTest, RowsShowDaysPricesAndTheSale) {
    Add("Today", 0, 0);
    panel_->OpenUI();
    ASSERT_EQ(Names().front(), "Today");
    Creature_Child* today = panel_->List().Reveal(0);
    EXPECT_EQ(today->Text_Day->text(), "0 days");
    Creature_Child* coral = panel_->List().Reveal(3);
    ASSERT_EQ(coral->Text_Name->text(), "Hammer");
    EXPECT_TRUE(coral->DeadObj->isVisibleTo(coral));
    EXPECT_EQ(coral->Text_DieDay->text(), "10 days");
    EXPECT_EQ(coral->Text_Day->text(), "30 days");
    EXPECT_FALSE(coral->Obj_sell->isVisibleTo(coral));
    EXPECT_EQ(coral->Text_OwnDay->text(), "");
    Creature_Child* shrimp = panel_->List().Reveal(5);
    ASSERT_EQ(shrimp->Text_Name->text(), "Shrimp");
    EXPECT_TRUE(shrimp->Obj_sell->isVisibleTo(shrimp));
    EXPECT_EQ(shrimp->Text_sellPric->text(), "60");
    EXPECT_EQ(shrimp->Text_OwnDay->text(), "Kept 50 days");
    EXPECT_EQ(shrimp->Text_Percent->text(), "$60");
    EXPECT_FALSE(shrimp->DeadObj->isVisibleTo(shrimp));
    // Only the badge of its type; none for a type outside the catalog.
    for (int t = 0; t < 5; ++t) EXPECT_EQ(shrimp->Obj_Icon[t]->isVisibleTo(shrimp), t == 2);
    Creature_Child* mystery = panel_->List().Reveal(4);
    for (QWidget* badge : mystery->Obj_Icon) EXPECT_FALSE(badge->isVisibleTo(mystery));
}

TEST_F(CreatureListTest, ReopeningReusesThePooledRowsAndMakesOnlyTheSurplus) {
    auto rows = [this] { return panel_->BaseList->findChildren<Creature_Child*>().size() - 1; };
    panel_->OpenUI();
    ASSERT_EQ(rows(), 5);
    const QList<Creature_Child*> before = panel_->List().Shown();
    panel_->CloseUI();
    EXPECT_EQ(panel_->List().pool.HideList.size(), 5);
    Add("New 1", 0, 1);
    Add("New 2", 0, 2);
    panel_->OpenUI();
    EXPECT_EQ(rows(), 7);
    const QList<Creature_Child*> after = panel_->List().Shown();
    ASSERT_EQ(after.size(), 7);
    // The parked rows came back first, in the order they were parked.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(after[i], before[i]);
}

TEST_F(CreatureListTest, ARefreshSortsAndRepairsOnlyAListThatNeedsIt) {
    panel_->OpenUI();
    scene_->log.clear();
    panel_->RefreshUI();
    for (const auto& line : scene_->log) EXPECT_NE(line.rfind("Save To Local", 0), 0u);
    // A purchase date changed behind the list's back and two identities alike, as an old save
    // may hold them: the refresh puts the list in order and writes it.
    auto& list = DC().GetAllCreature();
    list.back()->CreateTime = Now();
    list[1]->nID = list[2]->nID;
    panel_->RefreshUI();
    EXPECT_EQ(Names().front(), "Shrimp");
    EXPECT_NE(list[1]->nID, list[2]->nID);
    EXPECT_NE(platform::Prefs().GetString(Data_Center::kSaveKey).find("\"strName\":\"Shrimp\""),
              std::string::npos);
}

TEST_F(CreatureListTest, ClosingClosesTheSubPanelsAndParksTheRows) {
    panel_->OpenUI();
    panel_->List().Reveal(0)->BtnInfo_CallBack();
    panel_->_infoUI->Btn_AddNote_CallBack();
    ASSERT_TRUE(panel_->_nodeeditUI->isVisible());
    panel_->CloseUI();
    EXPECT_FALSE(panel_->_infoUI->isVisibleTo(panel_));
    EXPECT_FALSE(panel_->_nodeeditUI->isVisibleTo(panel_));
    EXPECT_FALSE(panel_->_addeditUI->isVisibleTo(panel_));
    EXPECT_EQ(panel_->List().Count(), 0);
}

TEST_F(CreatureListTest, ALongNameStaysInsideItsRow) {
    Add(std::string(200, 'W'), 0, 0);
    panel_->OpenUI();
    EXPECT_LE(panel_->List().Reveal(0)->minimumSizeHint().width(), scene_->canvas->width());
}

TEST_F(CreatureScreenTest, EveryLabelOfTheScreensHasBothTexts) { ExpectEveryLabelInBothLanguages(); }

}  // namespace
