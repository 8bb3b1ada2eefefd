// The start screen's first creation: the save record, the dashboard's first-use flag, the
// localization table and its own references; and the developer control.
#include "shell/game_start.h"

#include <gtest/gtest.h>

#include "shell/ui_main_menu.h"
#include "shell/ui_message.h"
#include "ui_base_test_scene.h"

namespace {

class Dashboard : public UI_Base {
    Q_OBJECT
    Q_PROPERTY(bool bShowPrivacty MEMBER bShowPrivacty)
public:
    explicit Dashboard(QWidget* parent) : UI_Base(parent) {
        setObjectName("UI_main");
        hide();
    }
    // Starts false, so a true value after Show() was set by the start screen's creation.
    bool bShowPrivacty = false;
};

class GameStartTest : public ::testing::Test {
protected:
    // Nothing is shown yet, so a test can still change references or stores between Build and
    // Show.
    void Build() {
        start = new GameStart(scene.canvas);
        dashboard = new Dashboard(scene.canvas);
        menu = new UI_MainMenu(scene.canvas);
        menu->hide();
        dialog = new UI_Message(scene.canvas);
    }
    // Shows the scene: the start screen's first creation, without running a frame (its start
    // is the version gate).
    void Show() { scene.root->show(); }

    ShellScene scene;
    // These widgets are children of the scene's canvas, which deletes them; the fixture only
    // points at them.
    GameStart* start = nullptr;
    Dashboard* dashboard = nullptr;
    UI_MainMenu* menu = nullptr;
    UI_Message* dialog = nullptr;
};

TEST_F(GameStartTest, FirstLaunchSetsTheFirstUseFlagAndLoadsTheTable) {
    Build();
    Show();
    EXPECT_TRUE(dashboard->bShowPrivacty);
    EXPECT_FALSE(Config::G().cfg_Language.empty());
    EXPECT_EQ(start->UI_Menu, menu);
    EXPECT_EQ(start->UI_MainUI, dashboard);
    EXPECT_EQ(start->MsgUI, dialog);
    EXPECT_EQ(Config::G().Trans_Root, scene.canvas);
    EXPECT_EQ(UI_MainMenu::instance, nullptr);  // the menu is not created yet
    EXPECT_TRUE(start->isVisible());
    // The start screen is stretched over the whole canvas.
    EXPECT_EQ(start->geometry(), scene.canvas->rect());
}

TEST_F(GameStartTest, StoredSaveRecordIsLoadedAndTheFlagStaysOff) {
    Data_Center::Instance().ChangeLanuage(enum_Language::CN, true);
    // The call above stored the record. Dropping the instance means the CN expected below has to
    // be read back from the store.
    Data_Center::ResetInstance();
    Build();
    Show();
    EXPECT_FALSE(dashboard->bShowPrivacty);
    EXPECT_EQ(Data_Center::Instance().GetNowLanguage(), enum_Language::CN);
}

TEST_F(GameStartTest, ReferencesSetByTheLayoutAreKept) {
    Build();
    auto* other = new UI_Message(scene.canvas);
    other->setObjectName("OtherDialog");
    // Set before Show(), because creation fills in only the references that are still empty. The
    // canvas also holds the dialog from Build, which would be taken otherwise.
    start->MsgUI = other;
    Show();
    EXPECT_EQ(start->MsgUI, other);
}

TEST_F(GameStartTest, DeveloperControlDeletesEveryKeyAndTheNextWriteStoresTheRecordAgain) {
    Build();
    Show();
    // A key foreign to the save record shows that the control empties the whole store, not just
    // the record's own key.
    platform::Prefs().SetString("something_else", "x");
    Data_Center::Instance().ChangeLanuage(enum_Language::CN, true);
    ASSERT_TRUE(platform::Prefs().HasKey(Data_Center::kSaveKey));

    ASSERT_TRUE(start->CallHandler("btntest_callback"));
    EXPECT_TRUE(platform::Prefs().Keys().empty());
    EXPECT_EQ(Data_Center::Instance().GetNowLanguage(), enum_Language::CN);  // memory stays

    // The record is written from memory, which the control left alone, so CN comes back as 1.
    Data_Center::Instance().SaveToLocal();
    EXPECT_NE(platform::Prefs().GetString(Data_Center::kSaveKey).find("\"NowLanguae\":1"),
              std::string::npos);
}

}  // namespace

#include "game_start_test.moc"
