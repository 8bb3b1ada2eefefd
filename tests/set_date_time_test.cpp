// The date-time picker panel: labels, what Set and Now deliver to which receiver, the refused
// day, and the buttons that close it.
#include <gtest/gtest.h>

#include <QPushButton>

#include "core/clock.h"
#include "core/tick.h"
#include "screen_test.h"
#include "screens/pickers/ui_set_date_time.h"
#include "shell/ui_main_menu.h"

namespace {

// A caller panel that records every date it is given.
class Receiver : public UI_Base {
public:
    using UI_Base::UI_Base;
    // Keeps every delivery in order, so the tests can tell none from one and one from two.
    void SetDate(qint64 In) override { got.push_back(In); }
    std::vector<qint64> got;
};

class PickerTest : public ScreenTest<UI_Set_Date_Time> {
protected:
    // The seconds and odd ticks are there on purpose: a Now that cut the clock to whole minutes,
    // as Set does with its date, would be caught.
    std::int64_t LocalStart() const override {
        return TicksFromDate(2026, 7, 4, 16, 45, 31) + 1234;
    }
    void AddPanels(QWidget* canvas) override {
        picker_ = panel_;
        caller_ = new Receiver(canvas);
    }

    // The opening steps of a caller-panel opener.
    void OpenForPanel(qint64 start) {
        // A picker has two places for a receiver, and an opener fills one and empties the other.
        // The date goes in before the panel opens.
        picker_->CtrUI = caller_;
        picker_->CallBack = nullptr;
        picker_->SetOrignalDate(start);
        picker_->OpenUI();
    }
    // The opening steps of a callback opener.
    void OpenForCallback(qint64 start) {
        // The mirror image of the panel opener: no panel, and a callback that records into the
        // fixture. The lambda holds the fixture's pointer, so it is only good while the test runs.
        picker_->CtrUI = nullptr;
        picker_->CallBack = nullptr;
        picker_->CallBack = [this](qint64 In) { called_.push_back(In); };
        picker_->SetOrignalDate(start);
        picker_->OpenUI();
    }

    // Joins the seven labels into one text to compare. Hour and minute have a label for each
    // digit; month and day are padded to two digits by the picker, the year is not, hence "1/01/01
    // 00:00".
    QString Labels() const {
        return picker_->Text_Year->text() + "/" + picker_->Text_Month->text() + "/" +
               picker_->Text_Day->text() + " " + picker_->Text_Hour1->text() +
               picker_->Text_Hour2->text() + ":" + picker_->Text_Minute1->text() +
               picker_->Text_Minute2->text();
    }
    // Looks the button up by its Qt object name, so a click goes through the real signal
    // connection and not straight to the handler.
    QPushButton* Button(const char* name) const { return picker_->findChild<QPushButton*>(name); }

    UI_Set_Date_Time* picker_ = nullptr;
    Receiver* caller_ = nullptr;
    std::vector<qint64> called_;
};

TEST_F(PickerTest, TickStampZeroShowsTheFirstDay) {
    OpenForPanel(0);
    EXPECT_EQ(Labels(), "1/01/01 00:00");
}

TEST_F(PickerTest, SecondsAreDroppedAndSetDeliversWholeMinutes) {
    OpenForPanel(TicksFromDate(2025, 11, 3, 14, 37, 52));
    EXPECT_EQ(Labels(), "2025/11/03 14:37");
    picker_->BtnSet_CallBack();
    EXPECT_EQ(caller_->got, std::vector<qint64>{TicksFromDate(2025, 11, 3, 14, 37, 0)});
}

// Now hands over the clock's value as it is, while the labels go on showing the date the picker
// was opened with.
TEST_F(PickerTest, NowDeliversTheClockAndLeavesTheLabels) {
    OpenForPanel(TicksFromDate(2025, 11, 3, 14, 37));
    picker_->BtnNow_CallBack();
    EXPECT_EQ(caller_->got, std::vector<qint64>{clock_->LocalNow()});
    EXPECT_EQ(Labels(), "2025/11/03 14:37");
}

// A refused Set must not use up the callback, or the corrected date would have nobody to go to.
// Month up turns 31 March into 31 April, and one day down makes it 30.
TEST_F(PickerTest, ADayTheMonthLacksIsRefusedUntilSteppedIntoRange) {
    OpenForCallback(TicksFromDate(2026, 3, 31, 8, 0));
    picker_->BtnMonth_Up_CallBack();
    EXPECT_EQ(Labels(), "2026/04/31 08:00");
    picker_->BtnSet_CallBack();
    EXPECT_TRUE(called_.empty());
    EXPECT_TRUE(picker_->CallBack);  // still registered
    picker_->BtnDay_Down_CallBack();
    EXPECT_EQ(picker_->Text_Day->text(), "30");
    picker_->BtnSet_CallBack();
    EXPECT_EQ(called_, std::vector<qint64>{TicksFromDate(2026, 4, 30, 8, 0)});
}

// The first opener never got its date, so its callback is still a candidate until the second
// opener empties it.
TEST_F(PickerTest, OnlyTheLatestOpenersReceiverGetsTheDate) {
    OpenForCallback(TicksFromDate(2026, 1, 1));
    picker_->CloseUI();  // left without Set or Now
    OpenForPanel(TicksFromDate(2026, 2, 2));
    picker_->BtnSet_CallBack();
    EXPECT_TRUE(called_.empty());
    EXPECT_EQ(caller_->got, std::vector<qint64>{TicksFromDate(2026, 2, 2)});
}

TEST_F(PickerTest, SetClearsTheCallback) {
    OpenForCallback(TicksFromDate(2026, 6, 1, 7, 5));
    picker_->BtnSet_CallBack();
    EXPECT_EQ(called_.size(), 1u);
    EXPECT_FALSE(picker_->CallBack);
    // With the callback gone and no caller panel set, both buttons have no receiver left and must
    // do nothing.
    picker_->BtnSet_CallBack();
    picker_->BtnNow_CallBack();
    EXPECT_EQ(called_.size(), 1u);
}

// Each button is traced through its own rule: day 1 down in leap February gives 29, hour 19 tens
// up is capped at 23, minute 59 ones up gives 50, and the year goes to 2023 while the 29 stays.
TEST_F(PickerTest, StepButtonsRefreshTheirLabels) {
    OpenForPanel(TicksFromDate(2024, 2, 1, 19, 59));
    Button("Btn_Day_Down")->click();
    Button("Btn_Hour1_Up")->click();
    Button("Btn_Minute2_Up")->click();
    Button("Btn_Year_Down")->click();
    EXPECT_EQ(Labels(), "2023/02/29 23:50");
}

TEST_F(PickerTest, TheSetButtonClosesOnlyOnceItDelivered) {
    OpenForPanel(TicksFromDate(2023, 1, 29));
    Button("Btn_Month_Up")->click();  // 29 February 2023
    Button("Btn_Set")->click();
    EXPECT_TRUE(picker_->isVisible());
    EXPECT_TRUE(picker_->findChild<QWidget*>("Text_Invalid")->isVisible());
    EXPECT_TRUE(caller_->got.empty());
    // The notice stays while the day is still out of range, whatever else is stepped.
    Button("Btn_Hour2_Up")->click();
    EXPECT_TRUE(picker_->findChild<QWidget*>("Text_Invalid")->isVisible());
    Button("Btn_Day_Down")->click();
    EXPECT_FALSE(picker_->findChild<QWidget*>("Text_Invalid")->isVisible());
    Button("Btn_Set")->click();
    EXPECT_FALSE(picker_->isVisible());
    // The hour is 1 because of the Hour2 click made while the notice was showing: steps taken on a
    // refused date still count.
    EXPECT_EQ(caller_->got, std::vector<qint64>{TicksFromDate(2023, 2, 28, 1)});
}

// The panel object is reused between openings, so what the last user left on it has to be cleared
// when it opens.
TEST_F(PickerTest, ReopenedAfterARefusedDayTheNoticeIsGone) {
    OpenForPanel(TicksFromDate(2026, 3, 31));
    Button("Btn_Month_Up")->click();  // 31 April
    Button("Btn_Set")->click();
    ASSERT_TRUE(picker_->findChild<QWidget*>("Text_Invalid")->isVisible());
    Button("Btn_Close")->click();
    OpenForPanel(TicksFromDate(2026, 5, 1));
    EXPECT_FALSE(picker_->findChild<QWidget*>("Text_Invalid")->isVisible());
    EXPECT_EQ(Labels(), "2026/05/01 00:00");
}

TEST_F(PickerTest, TheTypedEntryPointsNameTheReceiverAndTheStart) {
    // Without a registry there is no picker to open.
    EXPECT_FALSE(UI_Set_Date_Time::Pick(caller_, TicksFromDate(2026, 1, 1)));
    // The same call fails before the main menu exists and succeeds after it, so the menu has to be
    // made first.
    auto* menu = new UI_MainMenu(scene_->canvas);
    menu->show();
    scene_->Frame();
    ASSERT_TRUE(UI_Set_Date_Time::Pick([this](qint64 In) { called_.push_back(In); },
                                       TicksFromDate(2026, 2, 3, 4, 5)));
    EXPECT_TRUE(picker_->isVisible());
    EXPECT_EQ(picker_->CtrUI, nullptr);
    EXPECT_EQ(Labels(), "2026/02/03 04:05");
    picker_->BtnSet_CallBack();
    EXPECT_EQ(called_, std::vector<qint64>{TicksFromDate(2026, 2, 3, 4, 5)});
    ASSERT_TRUE(UI_Set_Date_Time::Pick(caller_, TicksFromDate(2026, 6, 7, 8, 9)));
    // Whichever entry point is used, only one receiver is left: the callback form showed no panel
    // above, and the panel form leaves no callback.
    EXPECT_EQ(picker_->CtrUI, caller_);
    EXPECT_FALSE(picker_->CallBack);
    picker_->BtnSet_CallBack();
    EXPECT_EQ(caller_->got, std::vector<qint64>{TicksFromDate(2026, 6, 7, 8, 9)});
}

}  // namespace
