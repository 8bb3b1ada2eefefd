// The creature screens' flows that only C++ can reach: a detail panel and note editor running
// inside the tank screen reach that screen's partners, not the livestock screen's; and the
// usage log hears "addfish" once, for a new creature only.
#include <gtest/gtest.h>

#include "creature_screen_fixture.h"
#include "recording_http.h"
#include "screens/creatures/creature_child.h"
#include "screens/creatures/ui_creature_add_edit.h"

namespace {

class CreatureFlowsTest : public CreatureScreenTest {};

TEST_F(CreatureFlowsTest, ANoteAddedInTheTankScreenRefreshesTheTankScreensPanel) {
    auto nemo = Add("Nemo", 0, 10);
    panel_->OpenUI();
    // The livestock screen's panel shows Nemo too, with no notes.
    panel_->_infoUI->Open(nemo, false);
    UI_Creature_info* tankInfo = tank_->UI_CreatureInfo();
    tankInfo->Open(nemo, true);
    ASSERT_EQ(tankInfo->List().Count(), 0);

    tankInfo->Btn_AddNote_CallBack();
    UI_Creature_Note_edit* tankForm = tank_->UI_CreatureNoteEdit();
    ASSERT_TRUE(tankForm->isVisibleTo(tank_));
    EXPECT_FALSE(panel_->_nodeeditUI->isVisibleTo(panel_));
    EXPECT_TRUE(tankForm->bShowInAquarium);
    tankForm->Input_Note->setText("Moved to the nano");
    tankForm->BtnSave_CallBack();

    EXPECT_EQ(tankInfo->List().Count(), 1);
    EXPECT_EQ(panel_->_infoUI->List().Count(), 0);  // not refreshed: it belongs elsewhere
    ASSERT_EQ(nemo->NotesList.size(), 1u);

    // The tank panel's note row opens the tank screen's form too.
    tankInfo->List().Reveal(0)->BtnEdit_CallBack();
    EXPECT_FALSE(tankForm->bCreateNew);
    EXPECT_EQ(tankForm->Input_Note->text(), "Moved to the nano");
    EXPECT_FALSE(panel_->_nodeeditUI->isVisibleTo(panel_));
}

TEST_F(CreatureFlowsTest, WithoutATankScreenTheInTankRoutingDoesNothing) {
    delete tank_;
    tank_ = nullptr;
    auto nemo = Add("Nemo", 0, 10);
    panel_->_infoUI->Open(nemo, true);
    panel_->_infoUI->Btn_AddNote_CallBack();
    EXPECT_FALSE(panel_->_nodeeditUI->isVisible());
}

TEST_F(CreatureFlowsTest, TheUsageLogHearsAddfishOnceForANewCreature) {
    std::vector<std::string> urls;
    platform::SetHttp(std::make_unique<RecordingHttp>(&urls));
    panel_->OpenUI();
    panel_->BtnAdd_CallBack();
    panel_->_addeditUI->Input_Name->setText("Nemo");
    ASSERT_TRUE(panel_->_addeditUI->BtnSave_CallBack());
    panel_->List().Reveal(0)->BtnEdit_CallBack();
    panel_->_addeditUI->Input_Name->setText("Nemo the second");
    ASSERT_TRUE(panel_->_addeditUI->BtnSave_CallBack());
    scene_->Frame(3);

    EXPECT_EQ(RecordingHttp::Events(urls, "addfish"), 1) << urls.size() << " requests";
    ASSERT_EQ(DC().GetAllCreature().size(), 1u);
    EXPECT_EQ(DC().GetAllCreature()[0]->strName, "Nemo the second");
    platform::SetHttp(nullptr);
}

// Dead and sold exclude each other in the editor, also in what Save stores.
TEST_F(CreatureFlowsTest, ADeadCreatureTurnedSoldIsSavedSoldAndNotDead) {
    auto nemo = Add("Nemo", 0, 10);
    nemo->bDead = true;
    nemo->DeadTime = Now();
    DC().MarkChanged(*nemo);
    panel_->OpenUI();
    panel_->List().Reveal(0)->BtnEdit_CallBack();
    UI_Creature_Add_edit* form = panel_->_addeditUI;
    ASSERT_TRUE(form->Toggle_Dead->isChecked());
    form->Toggle_Sell->setChecked(true);
    ASSERT_TRUE(form->BtnSave_CallBack());

    EXPECT_TRUE(nemo->bSell);
    EXPECT_FALSE(nemo->bDead);
    Creature_Child* row = panel_->List().Reveal(0);
    EXPECT_TRUE(row->Obj_sell->isVisibleTo(row));
    EXPECT_FALSE(row->DeadObj->isVisibleTo(row));
}

// A record that is both (an older save, a restored backup) opens as dead, not sold, and Save
// stores it so.
TEST_F(CreatureFlowsTest, ADeadAndSoldRecordOpensUnsoldAndIsSavedUnsold) {
    auto nemo = Add("Nemo", 0, 10);
    nemo->bDead = true;
    nemo->DeadTime = Now();
    nemo->bSell = true;
    nemo->SellTime = Now();
    DC().MarkChanged(*nemo);
    panel_->OpenUI();
    panel_->List().Reveal(0)->BtnEdit_CallBack();
    UI_Creature_Add_edit* form = panel_->_addeditUI;
    EXPECT_TRUE(form->Toggle_Dead->isChecked());
    EXPECT_FALSE(form->Toggle_Sell->isChecked());
    ASSERT_TRUE(form->BtnSave_CallBack());

    EXPECT_TRUE(nemo->bDead);
    EXPECT_FALSE(nemo->bSell);
}

}  // namespace
