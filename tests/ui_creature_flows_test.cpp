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

// A creature saved with a purchase date before every other one, and a note dated before every
// other note, sort to the ends of long lists; after Save each list shows the saved row.
TEST_F(CreatureFlowsTest, ASavedCreatureOrNoteIsInViewWhereverItSorts) {
    std::vector<std::string> urls;  // the usage log's "addfish", taken and left unanswered
    platform::SetHttp(std::make_unique<RecordingHttp>(&urls));
    std::shared_ptr<Data_Creature> first;
    for (int day = 1; day <= 30; ++day) {
        auto c = Add("Fish " + std::to_string(day), 0, day);
        if (day == 1) first = c;
    }
    const std::int64_t longAgo = Now() - 60 * kTicksPerDay;
    panel_->OpenUI();
    panel_->BtnAdd_CallBack();
    panel_->_addeditUI->Input_Name->setText("Oldest");
    panel_->_addeditUI->BtnEditDate_CallBack();  // the picker answers with SetDate
    panel_->_addeditUI->SetDate(longAgo);
    ASSERT_TRUE(panel_->_addeditUI->BtnSave_CallBack());
    kit::ListArea* rows = panel_->List().Area();
    ASSERT_EQ(rows->Count(), 31);
    EXPECT_EQ(DC().GetAllCreature().back()->strName, "Oldest");
    EXPECT_TRUE(InView(rows, 30));
    EXPECT_FALSE(InView(rows, 0));

    for (int day = 1; day <= 30; ++day) {
        auto note = std::make_shared<Data_Note>();
        note->nID = Now() - day * kTicksPerDay;
        note->CreateTime = note->nID;
        first->NotesList.push_back(note);
    }
    panel_->_infoUI->Open(first, false);
    kit::ListArea* notes = panel_->_infoUI->List().Area();
    panel_->_infoUI->Btn_AddNote_CallBack();
    panel_->_nodeeditUI->SetDate(longAgo);
    panel_->_nodeeditUI->BtnSave_CallBack();
    ASSERT_EQ(notes->Count(), 31);
    EXPECT_EQ(first->NotesList.back()->CreateTime, longAgo);
    EXPECT_TRUE(InView(notes, 30));
    scene_->Frame(3);
    platform::SetHttp(nullptr);
}

}  // namespace
