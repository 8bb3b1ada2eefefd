// The dashboard on the real store: days in use, the day labels, the balance, the reminder rows
// with their order, bars and pooled rows, the logos and the consent flag.
#include "screens/dashboard/ui_main_ui.h"

#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/tick.h"
#include "platform/app_actions.h"
#include "screen_test.h"
#include "shell/ui_main_menu.h"

namespace {

// Each test fills the store first and then calls OpenUI, since the dashboard takes its figures
// from the store when it opens.
class DashboardTest : public ScreenTest<UI_MainUI> {
protected:
    // A consumable whose interval started daysAgo days before now.
    std::shared_ptr<Data_Consumables> AddConsumable(const std::string& name, int daysAgo,
                                                    int interval) {
        auto c = std::make_shared<Data_Consumables>();
        c->strName = name;
        // The days left come out as interval less daysAgo: 25 days into an interval of 30 leaves
        // 5, and 9 days into one of 7 gives -2, overdue by two.
        c->CreateTime = clock_->LocalNow() - daysAgo * kTicksPerDay;
        c->nWakeDay = interval;
        DC().AddConusemData(c);
        return c;
    }

    // The reminder rows on display, top to bottom.
    std::vector<ConsumablesUI*> ShownRows() const {
        std::vector<ConsumablesUI*> rows;
        // The rows are siblings of the template Pre_Consume, so they are found among its parent's
        // children. The template itself is skipped, and so are pooled rows that are hidden for
        // now. The order returned is the order of the children, which the tests read as top to
        // bottom.
        for (QObject* child : panel_->Pre_Consume->parentWidget()->children()) {
            auto* row = qobject_cast<ConsumablesUI*>(child);
            if (row && row != panel_->Pre_Consume && row->isVisibleTo(panel_)) rows.push_back(row);
        }
        return rows;
    }

    // Builds the expected label from the string table, so a change of wording does not break the
    // tests that use it.
    QString DaysInUse(int n) const {
        return Config::G()
            .GetlocalizationString("21", enum_Language::EN)
            .replace("{0}", QString::number(n));
    }
};

TEST_F(DashboardTest, DaysInUseCountsFromTheFirstUseAndIsAtLeastOne) {
    ASSERT_FALSE(DaysInUse(1).contains("{0}"));
    panel_->OpenUI();
    EXPECT_EQ(panel_->Text_LoginDay->text(), DaysInUse(1));
    clock_->Advance(kTicksPerDay);
    panel_->OpenUI();
    // One whole day has passed and the label still says 1, as it did at zero days. The figure is
    // the number of days gone by, raised to 1 when it is lower, so it first changes after the
    // second day.
    EXPECT_EQ(panel_->Text_LoginDay->text(), DaysInUse(1));
    clock_->Advance(kTicksPerDay);
    panel_->OpenUI();
    EXPECT_EQ(panel_->Text_LoginDay->text(), DaysInUse(2));
}

TEST_F(DashboardTest, AnEmptyRecordShowsZeroDaysAndNoReminders) {
    panel_->OpenUI();
    EXPECT_EQ(panel_->Text_MaintenanceDay->text(), "0D");
    EXPECT_EQ(panel_->Text_ResultData->text(), "0D");
    EXPECT_EQ(panel_->Text_AllCost->text(), "$0");
    // The plus sign stands before the sales total even when that is zero.
    EXPECT_EQ(panel_->Text_SellPrice->text(), "+0");
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_TRUE(panel_->findChild<QWidget*>("Text_Empty")->isVisibleTo(panel_));
    EXPECT_EQ(panel_->Text_Version->text(), "Version " REEF_VERSION_TEXT);
}

TEST_F(DashboardTest, TotalsAndABalanceBelowZero) {
    // Purchases 500 (creatures 150 + 90, equipment 160, one tank 100), sales 620.
    auto fish = std::make_shared<Data_Creature>();
    fish->nPrice = 150;
    fish->bDead = true;
    auto coral = std::make_shared<Data_Creature>();
    // Makes the two creatures' ids differ even if both records start with the same one, so that
    // the second save does not count as the same creature.
    coral->nID += 1;
    coral->nPrice = 90;
    coral->bSell = true;
    coral->nSellPrice = 400;
    auto lamp = std::make_shared<Data_Equipment>();
    lamp->nPrice = 160;
    lamp->bSell = true;
    lamp->nSellPrice = 220;
    auto tank = std::make_shared<Data_Aquarium>();
    tank->nPrice = 100;
    DC().Save_Creature(fish, true);
    DC().Save_Creature(coral, true);
    DC().Save_EquipMent(lamp, true);
    DC().Save_Aquarium(tank, true);

    panel_->OpenUI();
    // Purchases less sales: 500 - 620 = -120, with the minus sign after the dollar sign.
    EXPECT_EQ(panel_->Text_AllCost->text(), "$-120");
    // Sales are counted over creatures and equipment together: the coral for 400 and the lamp for
    // 220 make 2 sales and 620.
    EXPECT_EQ(panel_->Text_SellCnt->text(), "2");
    EXPECT_EQ(panel_->Text_SellPrice->text(), "+620");
    // Dead and sold creatures stay in the purchase figures, so the count is 2 and the cost 150 +
    // 90 = 240. The sold lamp likewise still counts as equipment bought.
    EXPECT_EQ(panel_->Text_CreatureCnt->text(), "2");
    EXPECT_EQ(panel_->Text_CreatureCost->text(), "$240");
    EXPECT_EQ(panel_->Text_EquipMentCnt->text(), "1");
    EXPECT_EQ(panel_->Text_EquipCost->text(), "$160");
    EXPECT_EQ(panel_->Text_AquariumCnt->text(), "1");
    EXPECT_EQ(panel_->Text_AquariumCost->text(), "$100");
    EXPECT_EQ(panel_->Text_DeadCnt->text(), "1");
    EXPECT_EQ(panel_->Text_DeadCost->text(), "$150");
}

TEST_F(DashboardTest, DayLabelsCountFromTheNewestEntries) {
    auto tank = std::make_shared<Data_Aquarium>();
    auto change = std::make_shared<Data_Aquarium_Maintenance>();
    change->CreateTime = clock_->LocalNow() - 4 * kTicksPerDay;
    tank->MaintenancesList.push_back(change);
    auto test = std::make_shared<Data_CustomNode>();
    // Nine days and one hour must read 9D: the started day is dropped, not rounded up.
    test->CreateTime = clock_->LocalNow() - 9 * kTicksPerDay - kTicksPerHour;
    tank->ValueList.push_back(test);
    DC().Save_Aquarium(tank, true);
    panel_->OpenUI();
    EXPECT_EQ(panel_->Text_MaintenanceDay->text(), "4D");
    EXPECT_EQ(panel_->Text_ResultData->text(), "9D");
}

TEST_F(DashboardTest, FourRemindersDueSoonestComeFirst) {
    // Days left 5, -2, 30, 0, 7, 1.
    AddConsumable("salt", 25, 30);
    AddConsumable("filter sock", 9, 7);
    AddConsumable("carbon", 0, 30);
    AddConsumable("reagent", 14, 14);
    AddConsumable("food", 0, 7);
    AddConsumable("skimmer cup", 6, 7);
    panel_->OpenUI();
    const auto rows = ShownRows();
    // An assertion that ends the test, because the loop below indexes four rows.
    ASSERT_EQ(rows.size(), 4u);
    // In order, the days left are -2, 0, 1, 5, 7 and 30. Only the first four get a row, so food
    // with 7 and carbon with 30 are left out. Overdue items sort ahead of those due today.
    const char* names[] = {"filter sock", "reagent", "skimmer cup", "salt"};
    const char* days[] = {"-2D", "0D", "1D", "5D"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i]->Text_ConsumeName->text(), names[i]) << i;
        EXPECT_EQ(rows[i]->Text_ConsumeDay->text(), days[i]) << i;
    }
    EXPECT_EQ(panel_->nShowIndex(), 4);
    EXPECT_FALSE(panel_->findChild<QWidget*>("Text_Empty")->isVisibleTo(panel_));
}

TEST_F(DashboardTest, ALongNameStaysInsideTheScreen) {
    // A label that demanded room for its whole text would raise the minimum width of its row, and
    // through the layouts that of the content, beyond the canvas.
    AddConsumable("Two-part alkalinity and calcium supplement, the refill bottle under the sump", 2,
                  7);
    panel_->OpenUI();
    const auto rows = ShownRows();
    ASSERT_EQ(rows.size(), 1u);
    // Neither the row nor the screen's content asks for more width than the window has.
    EXPECT_LE(rows[0]->minimumSizeHint().width(), scene_->canvas->width());
    EXPECT_LE(panel_->findChild<QWidget*>("Content")->minimumSizeHint().width(),
              scene_->canvas->width());
}

TEST_F(DashboardTest, OverdueBarIsEmptyAndAFreshOneFull) {
    AddConsumable("overdue", 10, 7);
    AddConsumable("fresh", 0, 7);
    panel_->OpenUI();
    const auto rows = ShownRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Text_ConsumeDay->text(), "-3D");
    // Three days overdue would give a negative share of the interval, so the bar has to stop at 0.
    // The fresh item has all 7 of its 7 days left, which gives exactly 1.
    EXPECT_EQ(rows[0]->ConsumeSlider->value(), 0.0);
    EXPECT_EQ(rows[1]->Text_ConsumeDay->text(), "7D");
    EXPECT_EQ(rows[1]->ConsumeSlider->value(), 1.0);
}

TEST_F(DashboardTest, RowsAreReusedAfterTheListShrinks) {
    std::vector<std::shared_ptr<Data_Consumables>> made;
    // Started 0 to 3 days ago with an interval of 10, these have 10, 9, 8 and 7 days left, and
    // four items fill all the rows the dashboard shows.
    for (int i = 0; i < 4; ++i) made.push_back(AddConsumable("c" + std::to_string(i), i, 10));
    panel_->OpenUI();
    // A copy of the row pointers, so the later comparisons show whether the same widgets are still
    // there in the same order.
    const QList<ConsumablesUI*> pooled = panel_->ShowList();
    ASSERT_EQ(pooled.size(), 4);
    for (int i = 1; i < 4; ++i) DC().RemoveConusemData(made[i]->nID);
    panel_->OpenUI();
    EXPECT_EQ(ShownRows().size(), 1u);
    EXPECT_EQ(panel_->ShowList(), pooled);
    int hidden = 0;
    // isHidden reads the row's own state whatever its parents do. Of the four pooled rows one
    // still serves c0, so three must be hidden.
    for (ConsumablesUI* row : pooled) hidden += row->isHidden() ? 1 : 0;
    EXPECT_EQ(hidden, 3);
    // Five more items make six in the store, yet four rows remain the limit, so the three hidden
    // ones come back into use and no fifth is needed.
    for (int i = 0; i < 5; ++i) AddConsumable("again" + std::to_string(i), 0, 10);
    panel_->OpenUI();
    EXPECT_EQ(ShownRows().size(), 4u);
    EXPECT_EQ(panel_->ShowList(), pooled);  // no row was made anew
}

TEST_F(DashboardTest, LogoFollowsTheLanguageAndConsentWaitsForChinese) {
    // A stand-in consent panel in the registry of a real menu.
    scene_.reset();
    // The old scene is gone before this one is built; a plain assignment would have built the new
    // one while the old still stood. The old panel went with its canvas, so panel_ must be set
    // again.
    scene_ = std::make_unique<ShellScene>();
    Config::G().RegConfig();
    panel_ = new UI_MainUI(scene_->canvas);
    panel_->hide();
    auto* consent = new UI_Base(scene_->canvas);
    consent->setObjectName("UI_privacypolicy_cn");
    consent->hide();
    // Unlike a menu that is hidden first, this one is shown by Launch, so the registry exists as
    // soon as the scene is up.
    new UI_MainMenu(scene_->canvas);
    scene_->Launch();
    ASSERT_EQ(UI_MainMenu::instance->GetUI(enum_UI::UI_privacypolicy_cn), consent);

    panel_->bShowPrivacty = true;
    DC().ChangeLanuage(enum_Language::EN, false);
    panel_->OpenUI();
    EXPECT_TRUE(panel_->Obj_Logo_En->isVisibleTo(panel_));
    EXPECT_FALSE(panel_->Obj_Logo_Cn->isVisibleTo(panel_));
    // In English the request is kept and not used up: the flag stays set and the consent panel
    // stays hidden until the language is Chinese.
    EXPECT_TRUE(panel_->bShowPrivacty);
    EXPECT_TRUE(consent->isHidden());

    DC().ChangeLanuage(enum_Language::CN, false);
    panel_->RefreshUI();
    EXPECT_FALSE(panel_->Obj_Logo_En->isVisibleTo(panel_));
    EXPECT_TRUE(panel_->Obj_Logo_Cn->isVisibleTo(panel_));
    EXPECT_FALSE(panel_->bShowPrivacty);
    EXPECT_FALSE(consent->isHidden());

    // Hidden by hand, so that a second showing would be noticed. The flag was cleared when the
    // panel first appeared, and the next refresh therefore leaves it hidden.
    consent->hide();
    panel_->RefreshUI();  // asked once a run
    EXPECT_TRUE(consent->isHidden());
}

TEST_F(DashboardTest, OkAndCancelBothQuitWithTheirLogLines) {
    int quits = 0;
    // The hook counts the requests to quit, so the test can carry on after each one.
    platform::SetQuitHook([&quits] { ++quits; });
    panel_->OpenUI();
    panel_->BtnCancel_CallBack();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(scene_->Logged("BtnCancel_CallBack quit"));
    panel_->BtnOk_CallBack();
    EXPECT_EQ(quits, 2);
    EXPECT_TRUE(scene_->Logged("BtnOk_CallBack quit"));
    // Checked after both presses, so this does not tell which of the two hid the panel.
    EXPECT_TRUE(panel_->isHidden());
    // The hook refers to the local counter and must be taken out before that goes out of scope.
    platform::SetQuitHook(nullptr);
}

}  // namespace
