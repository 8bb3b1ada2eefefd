// The equipment screen on the real store, for what the scenarios cannot reach: the filter's
// steps and their hidden counts, no sort on a step, the rows' figures, and the detail panel and
// note editor inside the tank screen.
#include "screens/equipment/ui_equipment.h"

#include <gtest/gtest.h>

#include "equipment_screen_fixture.h"
#include "recording_http.h"

namespace {

// Five items, newest purchase first, two of them sold.
class EquipmentListTest : public EquipmentScreenTest {
protected:
    // The items go in out of purchase order, so a list left unsorted would fail the checks that
    // expect the newest first. The second argument is the days since purchase and the third, given
    // for the two sold items, the days they were kept: T5 light was bought 200 days ago and kept
    // for 150.
    void SetUp() override {
        EquipmentScreenTest::SetUp();
        Add("Skimmer", 10);
        Add("T5 light", 200, 150);
        Add("Heater", 30);
        Add("Old pump", 300, 50);
        Add("LED", 5);
    }
};

TEST_F(EquipmentListTest, TheFilterStepsAllSoldUnsoldAndCountsWhatItHides) {
    panel_->OpenUI();
    const std::vector<std::string> all = {"LED", "Skimmer", "Heater", "T5 light", "Old pump"};
    struct Step {
        int filter;
        std::vector<std::string> shown;
        int hidden;
    };
    // Each entry is the state after one more press: filter 1 keeps the sold items, 2 the unsold
    // ones and 0 brings back all. The hidden count is the five items less the rows shown, so two
    // sold rows leave 3 hidden.
    const Step steps[] = {{1, {"T5 light", "Old pump"}, 3},
                          {2, {"LED", "Skimmer", "Heater"}, 2},
                          {0, all, 0}};
    EXPECT_EQ(Names(), all);
    EXPECT_EQ(panel_->nHideCnt(), 0);
    for (const Step& step : steps) {
        panel_->Btn_FilterCall();
        EXPECT_EQ(panel_->GetNowFilter(), step.filter);
        EXPECT_EQ(Names(), step.shown);
        EXPECT_EQ(panel_->nHideCnt(), step.hidden);
        EXPECT_EQ(scene_->canvas->findChild<QLabel*>("Hide_num")->text().toStdString(),
                  std::to_string(step.hidden) + " hidden by filters");
        // The filter button has one face per filter value, and only the face whose index equals
        // the current filter may show.
        for (int f = 0; f < 3; ++f) {
            auto* face = qobject_cast<QWidget*>(panel_->FindList("FilterObj")->at(f));
            EXPECT_EQ(face->isVisibleTo(panel_), f == step.filter);
        }
    }
}

TEST_F(EquipmentListTest, AStepDoesNotSortButOpeningAndShowAllDo) {
    panel_->OpenUI();
    // A purchase date changed behind the list's back.
    DC().GetAllEquipMent().back()->CreateTime = clock_->LocalNow();
    // Three presses go once round the filters, back to all items, so every row is listed again and
    // the changed item would have moved if a step sorted.
    panel_->Btn_FilterCall();
    panel_->Btn_FilterCall();
    panel_->Btn_FilterCall();
    EXPECT_EQ(Names().back(), "Old pump");
    panel_->Btn_ShowAll();
    EXPECT_EQ(Names().front(), "Old pump");
    // The sort of Btn_ShowAll has reordered the store's own list, so its last item is now T5
    // light. One hour past the present puts it ahead of Old pump, which was dated now.
    DC().GetAllEquipMent().back()->CreateTime = clock_->LocalNow() + kTicksPerHour;
    panel_->CloseUI();
    panel_->OpenUI();
    EXPECT_EQ(Names().front(), "T5 light");
}

TEST_F(EquipmentListTest, OpeningStartsAtEveryItemAndClosesTheSubPanels) {
    panel_->OpenUI();
    panel_->Btn_FilterCall();
    panel_->List().Reveal(0)->BtnInfo_CallBack();
    panel_->_Info->Btn_AddNote_CallBack();
    ASSERT_TRUE(panel_->_NodeEdit->isVisible());
    panel_->CloseUI();
    // The screen itself is closed here, which makes isVisible false for all its children.
    // isVisibleTo(panel_) tells whether the detail panel was closed in its own right.
    EXPECT_FALSE(panel_->_Info->isVisibleTo(panel_));
    panel_->OpenUI();
    // The screen was closed on filter 1 with three items hidden; opening must drop that filter as
    // well as its count.
    EXPECT_EQ(panel_->NowFilter(), Type_EquipFilter::Type_All);
    EXPECT_EQ(panel_->nHideCnt(), 0);
    EXPECT_FALSE(panel_->_NodeEdit->isVisibleTo(panel_));
}

TEST_F(EquipmentListTest, AddingClosesAnOpenDetailPanelAndNoteEditor) {
    panel_->OpenUI();
    panel_->List().Reveal(0)->BtnInfo_CallBack();
    panel_->_Info->Btn_AddNote_CallBack();
    panel_->BtnAdd_CallBack();
    EXPECT_TRUE(panel_->_addeditUI->isVisible());
    EXPECT_FALSE(panel_->_Info->isVisible());
    EXPECT_FALSE(panel_->_NodeEdit->isVisible());
}

TEST_F(EquipmentListTest, RowsShowTheBrandDaysPriceAndSale) {
    // Bought today, it sorts to row 0 and pushes T5 light, fourth of the first five, down to row
    // 4.
    Add("Today", 0);
    panel_->OpenUI();
    Equipment_Child* today = panel_->List().Reveal(0);
    EXPECT_EQ(today->Text_Day->text(), "0 days");
    EXPECT_EQ(today->Text_Desc->text(), "OCEAN");
    EXPECT_EQ(today->Text_PercentText->text(), "$60");
    EXPECT_FALSE(today->Obj_sell->isVisibleTo(today));
    EXPECT_EQ(today->Text_OwnDay->text(), "");
    Equipment_Child* t5 = panel_->List().Reveal(4);
    ASSERT_EQ(t5->Text_Name->text(), "T5 light");
    EXPECT_TRUE(t5->Obj_sell->isVisibleTo(t5));
    EXPECT_EQ(t5->Text_sellPric->text(), "100");
    EXPECT_EQ(t5->Text_OwnDay->text(), "Kept 150 days");
    EXPECT_EQ(t5->Text_Day->text(), "200 days");
}

// Both screens hold a detail panel and a note form of their own. A note added from the tank's
// panel must open the tank's form and leave the equipment screen's form closed, even with the same
// item open in both panels.
TEST_F(EquipmentListTest, TheTankScreensPanelsServeAnItemThere) {
    auto led = DC().GetAllEquipMent().front();
    panel_->OpenUI();
    panel_->_Info->Open(led, false);
    UI_Equipment_info* tankInfo = tank_->UI_EquipInfo();
    tankInfo->Open(led, true);
    tankInfo->Btn_AddNote_CallBack();
    UI_Equipment_Note_edit* tankForm = tank_->UI_EquipmentNoteEdit();
    ASSERT_TRUE(tankForm->isVisibleTo(tank_));
    EXPECT_FALSE(panel_->_NodeEdit->isVisibleTo(panel_));
    tankForm->Input_Note->setText("Moved to the sump");
    tankForm->BtnSave_CallBack();
    EXPECT_EQ(tankInfo->List().Count(), 1);
    // This panel filled its list when it opened, before the note existed, and saving in the tank's
    // form does not refresh it.
    EXPECT_EQ(panel_->_Info->List().Count(), 0);
    tankInfo->List().Reveal(0)->BtnEdit_CallBack();
    EXPECT_FALSE(tankForm->bCreateNew);
    EXPECT_EQ(tankForm->Input_Note->text(), "Moved to the sump");
}

TEST_F(EquipmentListTest, TheUsageLogHearsAddequipOnceForANewItem) {
    std::vector<std::string> urls;
    platform::SetHttp(std::make_unique<RecordingHttp>(&urls));
    panel_->OpenUI();
    panel_->BtnAdd_CallBack();
    panel_->_addeditUI->Input_Name->setText("Dosing pump");
    ASSERT_TRUE(panel_->_addeditUI->BtnSave_CallBack());
    // The new item is the latest purchase and so row 0. Saving it again is an edit, which must
    // send no second event and, by the count of six below, store no second copy.
    panel_->List().Reveal(0)->BtnEdit_CallBack();
    ASSERT_TRUE(panel_->_addeditUI->BtnSave_CallBack());
    scene_->Frame(3);
    EXPECT_EQ(RecordingHttp::Events(urls, "addequip"), 1);
    EXPECT_EQ(DC().GetAllEquipMent().size(), 6u);
    // The recorder writes through a pointer to the local vector, so it is taken out before the
    // vector goes.
    platform::SetHttp(nullptr);
}

TEST_F(EquipmentScreenTest, EveryLabelOfTheScreensHasBothTexts) { ExpectEveryLabelInBothLanguages(); }

}  // namespace
