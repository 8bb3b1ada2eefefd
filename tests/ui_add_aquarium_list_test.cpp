// Stocking a tank on the real store: the first opening's filter, putting items in and taking
// them out (written at once, one placement however often, each tank on its own), the filter
// shared with the livestock screen and this panel's ranking of the sale values, the dead
// toggle, and the overview after closing.
#include "screens/aquariums/ui_add_aquarium_list.h"

#include <gtest/gtest.h>

#include "screens/creatures/ui_creature.h"
#include "screens/creatures/ui_creature_info.h"
#include "screens/creatures/ui_creature_note_edit.h"
#include "tank_screen_test.h"

namespace {

class StockingTest : public TankScreenTest {
protected:
    void AddPanels(QWidget* canvas) override {
        TankScreenTest::AddPanels(canvas);
        livestock_ = new UI_Creature(canvas);
        livestock_->hide();
    }

    // The creature row of the stocking panel that shows creature, or null.
    UI_Aquarium_CreatureChild* RowOf(const std::shared_ptr<Data_Creature>& creature) {
        auto& rows = stocking_->Creatures();
        for (int i = 0; i < rows.Count(); ++i) {
            UI_Aquarium_CreatureChild* row = rows.Reveal(i);
            if (row->ChildData == creature) return row;
        }
        return nullptr;
    }
    std::string Stored() const { return platform::Prefs().GetString(Data_Center::kSaveKey); }

    UI_Creature* livestock_ = nullptr;
};

TEST_F(StockingTest, TheFirstOpeningStoresEveryFilterAndListsEveryCreature) {
    const auto fish = AddCreature("Clownfish", 0, 38, 20);
    const auto dead = AddCreature("Goby", 0, 35, 30);
    dead->bDead = true;
    DC().MarkChanged(*dead);
    const auto sold = AddCreature("Zoanthid", 1, 40, 40);
    sold->bSell = true;
    DC().MarkChanged(*sold);
    const auto reef = AddTank("Reef", Now());
    panel_->OpenUI();
    stocking_->Open(reef);
    EXPECT_EQ(DC().GetCreatureShow(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(stocking_->GetSelType(), 1);
    EXPECT_EQ(stocking_->Creatures().Count(), 3);
    EXPECT_EQ(stocking_->GetHideCnt(), 0);
    auto* line = qobject_cast<QLabel*>(stocking_->Field("Hide_num"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "0 hidden by filters");
    EXPECT_FALSE(RowOf(fish)->bShow);
    EXPECT_TRUE(RowOf(fish)->Obj_Hide->isVisibleTo(RowOf(fish)));
}

TEST_F(StockingTest, PuttingInAndTakingOutIsWrittenAtOnceForEachTankOnItsOwn) {
    const auto fish = AddCreature("Clownfish", 0, 38, 20);
    const auto reef = AddTank("Reef", Now());
    const auto nano = AddTank("Nano", Now() + kTicksPerMinute);
    panel_->OpenUI();
    stocking_->Open(reef);
    RowOf(fish)->BtnHide_CallBack();
    RowOf(fish)->BtnHide_CallBack();  // the tank holds it already: no second placement
    ASSERT_EQ(reef->NodeList.size(), 1u);
    EXPECT_EQ(reef->NodeList[0].nID, fish->nID);
    EXPECT_EQ(reef->NodeList[0].nType, 1);
    EXPECT_NE(Stored().find("\"NodeList\":[{\"nID\":" + std::to_string(fish->nID)),
              std::string::npos);
    EXPECT_TRUE(RowOf(fish)->bShow);
    EXPECT_TRUE(RowOf(fish)->Obj_Show->isVisibleTo(RowOf(fish)));

    // Into the nano too; out of the nano leaves it in the reef.
    stocking_->Open(nano);
    EXPECT_FALSE(RowOf(fish)->bShow);
    RowOf(fish)->BtnHide_CallBack();
    stocking_->Open(reef);
    EXPECT_TRUE(RowOf(fish)->bShow);
    stocking_->Open(nano);
    RowOf(fish)->BtnShow_CallBack();
    EXPECT_TRUE(nano->NodeList.empty());
    EXPECT_EQ(reef->NodeList.size(), 1u);
    stocking_->Open(reef);
    EXPECT_TRUE(RowOf(fish)->bShow);
}

TEST_F(StockingTest, TakenOutAndClosedTheOverviewCountsItNoMore) {
    const auto fish = AddCreature("Clownfish", 0, 38, 20);
    const auto coral = AddCreature("Hammer coral", 1, 85, 10);
    const auto reef = AddTank("Reef", Now());
    Place(*reef, *fish);
    Place(*reef, *coral);
    panel_->OpenUI();
    Overview()->Open(reef);
    EXPECT_EQ(Overview()->Text_Creature->text(), "2");
    Overview()->List().Reveal(2)->BtnAdd_CallBack();  // the add row, after the two creatures
    ASSERT_TRUE(stocking_->isVisible());
    RowOf(coral)->BtnShow_CallBack();
    ASSERT_TRUE(stocking_->CallHandler("BtnClose_CallBack"));
    EXPECT_FALSE(stocking_->isVisible());
    EXPECT_TRUE(Overview()->isVisible());
    EXPECT_EQ(Overview()->Text_Creature->text(), "1");
    EXPECT_EQ(Overview()->Text_Cost->text(), "61");  // the tank's own 23 and the fish's 38
    EXPECT_EQ(Overview()->List().Count(), 2);
}

TEST_F(StockingTest, TheFilterIsTheLivestockScreensToo) {
    const auto fish = AddCreature("Clownfish", 0, 38, 20);
    const auto coral = AddCreature("Hammer coral", 1, 85, 10);
    const auto reef = AddTank("Reef", Now());
    panel_->OpenUI();
    stocking_->Open(reef);
    stocking_->Btn_Fish_CallBack();
    EXPECT_EQ(stocking_->GetShowFish(), 0);
    EXPECT_EQ(stocking_->Creatures().Count(), 1);
    EXPECT_EQ(stocking_->GetHideCnt(), 1);
    EXPECT_EQ(RowOf(fish), nullptr);
    livestock_->OpenUI();
    EXPECT_EQ(livestock_->List().Count(), 1);

    // Switched on again there, the fish is listed here at the next opening.
    livestock_->Btn_Fish_CallBack();
    stocking_->Open(reef);
    EXPECT_EQ(stocking_->GetShowFish(), 1);
    EXPECT_NE(RowOf(fish), nullptr);
    EXPECT_NE(RowOf(coral), nullptr);
}

TEST_F(StockingTest, ADeadCreatureGoesInAndTheDeadToggleListsTheSameItems) {
    const auto dead = AddCreature("Goby", 0, 35, 30);
    dead->bDead = true;
    DC().MarkChanged(*dead);
    AddCreature("Clownfish", 0, 38, 20);
    const auto reef = AddTank("Reef", Now());
    panel_->OpenUI();
    stocking_->Open(reef);
    ASSERT_TRUE(stocking_->Toggle_Dead->isChecked());
    RowOf(dead)->BtnHide_CallBack();
    EXPECT_EQ(reef->GetCreatureNum(), 1);
    stocking_->Toggle_Dead->setChecked(false);  // as a user's click does
    EXPECT_FALSE(reef->bShowDead);
    EXPECT_EQ(stocking_->Creatures().Count(), 2);
    EXPECT_TRUE(RowOf(dead)->bShow);
    // The tank keeps the toggle's state for its next opening.
    stocking_->CloseUI();
    stocking_->Open(reef);
    EXPECT_FALSE(stocking_->Toggle_Dead->isChecked());
}

// A stocking row of the overview opens the tank screen's own detail panel, whose notes go to the
// tank screen's own note editor and back to that panel, while the livestock screen's stay shut.
TEST_F(StockingTest, ACreatureOfTheTankOpensInTheTanksOwnDetailPanel) {
    const auto fish = AddCreature("Clownfish", 0, 38, 20);
    const auto reef = AddTank("Reef", Now());
    Place(*reef, *fish);
    panel_->OpenUI();
    livestock_->OpenUI();
    livestock_->CloseUI();
    Overview()->Open(reef);
    Overview()->List().Reveal(0)->BtnInfo_CallBack();
    UI_Creature_info* info = panel_->UI_CreatureInfo();
    ASSERT_TRUE(info->isVisible());
    EXPECT_TRUE(info->bShowInAquarium);
    EXPECT_EQ(info->ChildData, fish);
    info->Btn_AddNote_CallBack();
    UI_Creature_Note_edit* notes = panel_->UI_CreatureNoteEdit();
    ASSERT_TRUE(notes->isVisible());
    notes->Input_Note->setText("Hosting the hammer");
    notes->CallHandler("BtnSave_CallBack");
    ASSERT_EQ(fish->NotesList.size(), 1u);
    EXPECT_EQ(info->List().Count(), 1);
    EXPECT_FALSE(livestock_->UI_InfoUI()->isVisibleTo(livestock_));
    EXPECT_FALSE(livestock_->UI_NodeEditUI()->isVisibleTo(livestock_));
    // Closing the tank screen closes its detail panel.
    panel_->CloseUI();
    panel_->OpenUI();
    EXPECT_FALSE(info->isVisible());
}

// The sale buttons' state from a list that holds more than one sale value (an older save): here
// the later value wins, where the livestock screen lets the earlier one win.
TEST_F(StockingTest, TheSaleStateRanksUnsoldOverSoldOverAll) {
    struct Case {
        std::vector<int> list;
        int sell;
    };
    const Case cases[] = {{{1, 6}, 0}, {{6, 7}, 1}, {{7, 6}, 1}, {{6, 7, 8}, 2}, {{8, 6}, 2}};
    for (const Case& c : cases) {
        stocking_->InitBtnState(c.list);
        EXPECT_EQ(stocking_->GetShowSell(), c.sell) << testing::PrintToString(c.list);
    }
    // A list without a sale value keeps the state it had.
    stocking_->InitBtnState({1, 2});
    EXPECT_EQ(stocking_->GetShowSell(), 2);
}

}  // namespace
