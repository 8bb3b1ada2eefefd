// The reminders in a running scene, frame by frame: nothing before the store is loaded, a
// consumable notified on the frame of the day it falls due, and a check once a minute of the
// clock, not every frame.
#include "reminders/reminder_watch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "platform/data_folder.h"
#include "platform/notifier.h"
#include "screens/dashboard/ui_main_ui.h"
#include "shell/ui_main_menu.h"
#include "tests/engine_test_app.h"
#include "tests/notification_recorder.h"
#include "tests/screen_test.h"

namespace {

class ReminderWatchTest : public ScreenTest<UI_MainUI> {
protected:
    void SetUp() override {
        // An application object kept to the end: the bus's objects must not outlive it.
        EngineTestApp();
        platform::SetDataFolder(folder_.path().toStdString());
        ASSERT_FALSE(bus_.Address().isEmpty()) << "dbus-daemon did not start";
        recorder_ = std::make_unique<NotificationRecorder>(bus_.Address());
        platform::SetNotifications(
            platform::MakeDesktopNotifier("ReefLedger", bus_.Address().toStdString()));
        ScreenTest::SetUp();
    }
    void TearDown() override {
        ScreenTest::TearDown();
        platform::SetNotifications(nullptr);
        recorder_.reset();
        platform::SetDataFolder({});
    }
    void AddPanels(QWidget* canvas) override {
        new reminders::ReminderWatch(canvas);  // shown, as the app's
    }

    // Runs frames while the event loop delivers what the bus sent, for ms.
    void Frames(int ms = 200) {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            scene_->Frame();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }

    QTemporaryDir folder_;
    PrivateBus bus_;
    std::unique_ptr<NotificationRecorder> recorder_;
};

TEST_F(ReminderWatchTest, NotifiesOnTheDayAnItemFallsDueAndChecksOnceAMinute) {
    const std::int64_t launch = clock_->LocalNow();
    constexpr std::int64_t kSecond = 10'000'000;
    // Due from a day and 30 seconds after launch.
    auto salt = std::make_shared<Data_Consumables>();
    salt->strName = "Salt";
    salt->CreateTime = launch - 6 * kTicksPerDay + 30 * kSecond;
    salt->nWakeDay = 7;
    DC().AddConusemData(salt);
    clock_->SetLocal(launch + 2 * kTicksPerDay);
    Frames();
    EXPECT_TRUE(recorder_->notices.empty()) << "nothing before the registry exists";

    clock_->SetLocal(launch + kTicksPerDay);
    (new UI_MainMenu(scene_->canvas))->show();  // its first showing builds the registry
    Frames();
    EXPECT_TRUE(recorder_->notices.empty()) << "30 seconds before it is due";

    clock_->Advance(40 * kSecond);
    Frames();
    EXPECT_TRUE(recorder_->notices.empty()) << "due, but checked less than a minute ago";

    clock_->Advance(30 * kSecond);
    Frames();
    ASSERT_EQ(recorder_->notices.size(), 1u);
    EXPECT_EQ(recorder_->notices[0].summary, "Salt");
    EXPECT_EQ(recorder_->notices[0].body, "Due today");

    clock_->Advance(5 * kTicksPerMinute);
    Frames();
    EXPECT_EQ(recorder_->notices.size(), 1u) << "once a day";
}

}  // namespace
