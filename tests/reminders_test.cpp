// Done with its undo on the real store, and the notices of due items on a private session bus
// with a recording notification service: one at start, none twice a day, none while snoozed,
// Done from the notice, and no bus at all.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <fstream>

#include "platform/data_folder.h"
#include "platform/http.h"
#include "platform/notifier.h"
#include "records/stored_form.h"
#include "reminders/done.h"
#include "reminders/marks.h"
#include "reminders/reminder_watch.h"
#include "shell/config.h"
#include "tests/data_center_fixture.h"
#include "tests/engine_test_app.h"
#include "tests/notification_recorder.h"
#include "tests/recording_http.h"

namespace {

// Drives the reminder code against the real store under a test clock, with the outside services
// recorded. A test adds records dated some days back, calls Check or a Done function by hand, then
// looks at the record in memory, the save record read back, and what the recorder or the log saw.
// Bus traffic moves only while the event loop turns, so Until waits for something to happen and
// Turn gives it time to show that nothing does. The notice tests put a private bus and a recorder
// on top of the base fixture and release them last.
class RemindersTest : public DataCenterTest {
protected:
    void SetUp() override {
        EngineTestApp();
        DataCenterTest::SetUp();
        platform::SetDataFolder(dir_.string());
        Config::G().RegConfig();
        platform::SetHttp(std::make_unique<RecordingHttp>(&urls_));
    }
    // The watch goes first, while the notifier and the data folder are still in place. The HTTP
    // client goes before urls_, which it writes to, is destroyed with the fixture.
    void TearDown() override {
        watch_.reset();
        platform::SetNotifications(nullptr);
        platform::SetHttp(nullptr);
        platform::SetDataFolder({});
        DataCenterTest::TearDown();
    }

    std::int64_t Now() const { return clock_->LocalNow(); }

    // With daysAgo 10 and interval 7 the item is 3 days overdue, 7 and 7 is due today, and 1 and 7
    // has 6 days left. The returned pointer is the record the store holds, so a test sees later
    // changes through it.
    std::shared_ptr<Data_Consumables> AddConsumable(const char* name, std::int64_t daysAgo,
                                                    int interval) {
        auto c = std::make_shared<Data_Consumables>();
        c->strName = name;
        c->CreateTime = Now() - daysAgo * kDay;
        c->nWakeDay = interval;
        DC().AddConusemData(c);
        return c;
    }

    // The save record as it is stored.
    LocalData Stored() {
        // Pending saves must be finished first, so that the text parsed below includes the last
        // change.
        DC().WaitForSaves();
        LocalData data;
        EXPECT_TRUE(FromJson(Prefs().GetString(Data_Center::kSaveKey), data).ok());
        return data;
    }
    std::int64_t StoredStart(std::int64_t id) {
        for (const auto& c : Stored().ConsumablesList)
            if (c->nID == id) return c->CreateTime;
        return -1;
    }

    // Turns the event loop until done() holds, for at most two seconds.
    template <class F>
    bool Until(F done) {
        QDeadlineTimer deadline(2000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Asked once more, since the last round of events may have fulfilled it just as the time
        // ran out.
        return done();
    }
    // Turns the loop for the full time, so that an unwanted late notice gets its chance to arrive.
    void Turn(int ms = 150) {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    reminders::ReminderWatch& Watch() {
        // Made at first use, after the test has chosen its notifier and data folder. After
        // watch_.reset() the next call builds a new one, which stands for a new run of the app.
        if (!watch_) watch_ = std::make_unique<reminders::ReminderWatch>();
        return *watch_;
    }

    std::vector<std::string> urls_;
    std::unique_ptr<reminders::ReminderWatch> watch_;
};

TEST_F(RemindersTest, DoneRestartsAConsumableAndUndoPutsItsStartBack) {
    auto salt = AddConsumable("Salt", 10, 7);
    const std::int64_t before = salt->CreateTime;
    const reminders::Undo undo = reminders::DoneConsumable(salt, Now());
    // The start was 10 days back, 3 days overdue; Done moves it to now, which leaves the full 7.
    EXPECT_EQ(reminders::DaysLeft(salt->nWakeDay, salt->CreateTime, Now()), 7);
    EXPECT_EQ(StoredStart(salt->nID), Now());
    undo();
    EXPECT_EQ(StoredStart(salt->nID), before);
}

TEST_F(RemindersTest, DoneOnMaintenanceRepeatsTheNewestEntryWithoutItsNote) {
    auto tank = std::make_shared<Data_Aquarium>();
    tank->strName = "Reef";
    DC().Add_Aquarium(tank);
    // An empty undo tells the caller that nothing was done.
    EXPECT_FALSE(reminders::DoneMaintenance(tank, Now())) << "no entry to repeat";
    EXPECT_TRUE(tank->MaintenancesList.empty());

    auto older = Dated<Data_Aquarium_Maintenance>(1, Now() - 20 * kDay);
    older->strClean = "Glass";
    auto newest = Dated<Data_Aquarium_Maintenance>(2, Now() - 9 * kDay);
    newest->bChangeWater = false;
    newest->bClean = true;
    newest->bMedicineOn = false;
    newest->nPercent = 15;
    newest->strClean = "Skimmer cup";
    newest->strMedicineName = "Iodine";
    newest->strCnt = "5ml";
    newest->nWakeDay = 10;
    newest->strNote = "Neck was brown";
    newest->bShowNote = true;
    // The newest entry stands last here, so the one to repeat has to be found by its date, not by
    // its place.
    tank->MaintenancesList = {older, newest};
    DC().SaveToLocal();
    urls_.clear();

    const reminders::Undo undo = reminders::DoneMaintenance(tank, Now());
    ASSERT_TRUE(undo);
    EXPECT_EQ(RecordingHttp::Events(urls_, "aquarium_maintenance"), 1);
    const auto stored = Stored().AquariumList.front();
    // The repeated entry is stored in front, with a new id and today's date. The old ones follow
    // newest first, which is why index 1 below is the entry of 9 days ago.
    ASSERT_EQ(stored->MaintenancesList.size(), 3u);
    const Data_Aquarium_Maintenance& done = *stored->MaintenancesList.front();
    EXPECT_EQ(done.CreateTime, Now());
    EXPECT_NE(done.nID, 2);
    EXPECT_EQ(std::tuple(done.bChangeWater, done.bClean, done.bMedicineOn, done.nPercent),
              std::tuple(false, true, false, 15));
    EXPECT_EQ(
        std::tuple(done.strClean, done.strMedicineName, done.strCnt, done.nWakeDay),
        std::tuple(std::string("Skimmer cup"), std::string("Iodine"), std::string("5ml"), 10));
    EXPECT_EQ(done.strNote, "");
    EXPECT_FALSE(done.bShowNote);
    EXPECT_EQ(stored->MaintenancesList[1]->strNote, "Neck was brown")
        << "the old entry keeps its note";

    undo();
    EXPECT_EQ(Stored().AquariumList.front()->MaintenancesList.size(), 2u);
}

class NoticesTest : public RemindersTest {
protected:
    void SetUp() override {
        RemindersTest::SetUp();
        ASSERT_FALSE(bus_.Address().isEmpty()) << "dbus-daemon did not start";
        // The recorder must own the notification service's name before a notice is sent, or there
        // is nobody to receive it.
        recorder_ = std::make_unique<NotificationRecorder>(bus_.Address());
        ASSERT_TRUE(recorder_->Owns());
        platform::SetNotifications(
            platform::MakeDesktopNotifier("ReefLedger", bus_.Address().toStdString()));
    }
    void TearDown() override {
        // The base closes the watch and the notifier first, so nothing is sent to a recorder that
        // is gone.
        RemindersTest::TearDown();
        recorder_.reset();
    }

    PrivateBus bus_;
    std::unique_ptr<NotificationRecorder> recorder_;
};

TEST_F(NoticesTest, ADueItemIsNotifiedOnceADay) {
    AddConsumable("Salt", 10, 7);
    // One day into seven, so not due: the single notice has to be the salt's.
    AddConsumable("Carbon", 1, 7);
    Watch().Check(Now());
    ASSERT_TRUE(Until([&] { return recorder_->notices.size() == 1; }));
    const RecordedNotice& notice = recorder_->notices[0];
    EXPECT_EQ(notice.summary, "Salt");
    EXPECT_EQ(notice.body, "3 days overdue");
    // Keys and labels alternate, as in the desktop notification protocol. The key is what comes
    // back when a button is pressed.
    EXPECT_EQ(notice.actions, (QStringList{"done", "Done", "snooze", "Snooze one day"}));
    EXPECT_EQ(CountLog("notify: Salt"), 1);

    // Later the same day, also in a new run of the app: nothing more.
    clock_->Advance(5 * kTicksPerHour);
    // The mark of today's notice has to be kept outside the watch to survive this.
    watch_.reset();
    Watch().Check(Now());
    Turn();
    EXPECT_EQ(recorder_->notices.size(), 1u);

    // The next day it is raised again.
    clock_->Advance(kDay);
    Watch().Check(Now());
    ASSERT_TRUE(Until([&] { return recorder_->notices.size() == 2; }));
    // 29 hours after the first check the start lies 11 full days back, and 11 - 7 = 4.
    EXPECT_EQ(recorder_->notices[1].body, "4 days overdue");
}

TEST_F(NoticesTest, SnoozeFromTheNoticeKeepsItQuietForADay) {
    auto salt = AddConsumable("Salt", 7, 7);
    Watch().Check(Now());
    ASSERT_TRUE(Until([&] { return recorder_->notices.size() == 1; }));
    EXPECT_EQ(recorder_->notices[0].body, "Due today");
    recorder_->Invoke(recorder_->notices[0].id, "snooze");
    ASSERT_TRUE(Until([&] { return Prefs().HasKey(reminders::kSnoozeKey); }));
    EXPECT_EQ(salt->CreateTime, Now() - 7 * kDay) << "a snooze leaves the record as it is";

    // One minute short of 24 hours the once-a-day mark no longer holds the notice back, only the
    // snooze does. Two minutes more pass its end.
    clock_->Advance(kDay - kTicksPerMinute);
    Watch().Check(Now());
    Turn();
    EXPECT_EQ(recorder_->notices.size(), 1u) << "snoozed into the next day";
    clock_->Advance(2 * kTicksPerMinute);
    Watch().Check(Now());
    ASSERT_TRUE(Until([&] { return recorder_->notices.size() == 2; }));
}

TEST_F(NoticesTest, DoneFromTheNoticeRestartsTheInterval) {
    auto salt = AddConsumable("Salt", 10, 7);
    Watch().Check(Now());
    ASSERT_TRUE(Until([&] { return recorder_->notices.size() == 1; }));
    // The minute in between shows that the interval restarts at the press, not at the time of the
    // notice.
    clock_->Advance(kTicksPerMinute);
    recorder_->Invoke(recorder_->notices[0].id, "done");
    ASSERT_TRUE(Until([&] { return salt->CreateTime == Now(); }));
    EXPECT_EQ(StoredStart(salt->nID), Now());
    // A notice of another sender's number changes nothing.
    recorder_->Invoke(999, "done");
    Turn();
}

TEST_F(NoticesTest, ATankDueForMaintenanceIsNamed) {
    auto tank = std::make_shared<Data_Aquarium>();
    tank->strName = "Reef";
    DC().Add_Aquarium(tank);
    // No interval is set, so the entry's default applies: 8 days ago and 1 day overdue make it 7.
    DC().AddMaintenance(*tank, Dated<Data_Aquarium_Maintenance>(1, Now() - 8 * kDay));
    DC().SaveToLocal();
    Watch().Check(Now());
    ASSERT_TRUE(Until([&] { return recorder_->notices.size() == 1; }));
    EXPECT_EQ(recorder_->notices[0].summary, "Maintenance: Reef");
    EXPECT_EQ(recorder_->notices[0].body, "1 day overdue");
    EXPECT_EQ(CountLog("notify: maintenance Reef"), 1);
}

TEST_F(NoticesTest, AFolderThatCannotKeepTheMarksStillNotifiesOnceADay) {
    // A data folder under a file: nothing can be written there.
    const auto blocker = dir_ / "a-file";
    std::ofstream(blocker) << "x";
    platform::SetDataFolder((blocker / "data").string());
    AddConsumable("Salt", 10, 7);
    Watch().Check(Now());
    ASSERT_TRUE(Until([&] { return recorder_->notices.size() == 1; }));
    clock_->Advance(kTicksPerHour);
    // The watch is the same object throughout, so it can remember in memory what it could not
    // write. The later checks repeat neither the notice nor the log line.
    Watch().Check(Now());
    clock_->Advance(kTicksPerHour);
    Watch().Check(Now());
    Turn();
    EXPECT_EQ(recorder_->notices.size(), 1u);
    EXPECT_EQ(CountLog("Reminders: cannot write"), 1);
}

TEST_F(RemindersTest, ABusWithoutANotificationServiceIsToldOnce) {
    PrivateBus bus;
    ASSERT_FALSE(bus.Address().isEmpty());
    platform::SetNotifications(
        platform::MakeDesktopNotifier("ReefLedger", bus.Address().toStdString()));
    auto salt = AddConsumable("Salt", 10, 7);
    Watch().Check(Now());
    // A second day brings a second notice, yet the two unanswered calls may give only one log
    // line.
    clock_->Advance(kDay);
    Watch().Check(Now());
    ASSERT_TRUE(Until([&] { return CountLog("Notify: the notification service") > 0; }));
    Turn();
    EXPECT_EQ(CountLog("Notify: the notification service did not answer"), 1);
    EXPECT_EQ(salt->CreateTime, Now() - 11 * kDay);
}

TEST_F(RemindersTest, WithoutABusTheAppGoesOnAndSaysSoOnce) {
    platform::SetNotifications(platform::MakeDesktopNotifier(
        "ReefLedger", "unix:path=" + (dir_ / "no-such-bus").string()));
    auto salt = AddConsumable("Salt", 10, 7);
    const std::int64_t start = salt->CreateTime;
    Watch().Check(Now());
    clock_->Advance(kDay);
    Watch().Check(Now());
    Turn();
    EXPECT_EQ(CountLog("Notify: no session bus"), 1);
    // Each day's notice is still raised and logged although it reaches nobody; only the missing
    // bus is reported once.
    EXPECT_EQ(CountLog("notify: Salt"), 2);
    EXPECT_EQ(StoredStart(salt->nID), start);
}

}  // namespace
