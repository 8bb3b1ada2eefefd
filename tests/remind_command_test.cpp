// `reefledger remind` as the real binary on a real store: only the due items are printed, in
// their columns, also while another process holds the store and writes it; nothing due exits 0.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/pref_store.h"
#include "records/stored_form.h"
#include "records/tick.h"

namespace {

QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "remind_command_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

struct RemindRun {
    int exit = -1;
    QString out;
    QString err;
    qint64 ms = 0;
};

RemindRun Remind(const QString& dataDir) {
    App();
    QProcess process;
    // No session bus: the notices go nowhere, the lines are printed all the same.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dataDir + "/no-bus");
    env.remove("DISPLAY");
    process.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    process.start(REEF_APP_BIN, {"remind", "--data-dir", dataDir});
    RemindRun run;
    if (!process.waitForFinished(30'000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.ms = timer.elapsed();
    run.exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

std::shared_ptr<Data_Consumables> Consumable(const char* name, int daysAgo, int interval) {
    auto c = std::make_shared<Data_Consumables>();
    c->strName = name;
    c->CreateTime = TickNow() - daysAgo * kTicksPerDay;
    c->nWakeDay = interval;
    return c;
}

class RemindCommandTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    std::string StorePath() const { return (dir_.path() + "/prefs.sqlite").toStdString(); }

    QTemporaryDir dir_;
};

TEST_F(RemindCommandTest, PrintsOnlyTheDueItemsWhileTheStoreIsHeldAndWritten) {
    LocalData data;
    data.ConsumablesList = {Consumable("Salt\tmix", 10, 7), Consumable("Carbon", 1, 7)};
    auto tank = std::make_shared<Data_Aquarium>();
    tank->strName = "Reef";
    auto entry = std::make_shared<Data_Aquarium_Maintenance>();
    entry->CreateTime = TickNow() - 7 * kTicksPerDay;
    entry->nWakeDay = 7;
    tank->MaintenancesList.push_back(entry);
    auto bare = std::make_shared<Data_Aquarium>();
    bare->strName = "Quarantine";
    data.AquariumList = {tank, bare};

    // The app's store stays open, as a running app holds it, with a write before and after.
    auto held = platform::OpenPrefStore(StorePath());
    held->SetString("userdata_1", ToJson(data));
    ASSERT_TRUE(held->Flush());

    const RemindRun run = Remind(dir_.path());
    EXPECT_EQ(run.exit, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(), "Salt mix\t\t3\nmaintenance\tReef\t0\n");

    held->SetString("other", "written after");
    EXPECT_TRUE(held->Flush()) << "remind left no lock behind";
}

TEST_F(RemindCommandTest, WithoutAStoreNothingIsDueAndAClosedStoreIsRead) {
    RemindRun run = Remind(dir_.path());
    EXPECT_EQ(run.exit, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(QFile::exists(dir_.path() + "/prefs.sqlite")) << "remind makes no store";

    LocalData data;
    data.ConsumablesList = {Consumable("Carbon", 9, 7)};
    {
        auto store = platform::OpenPrefStore(StorePath());
        store->SetString("userdata_1", ToJson(data));
        ASSERT_TRUE(store->Flush());
    }
    run = Remind(dir_.path());
    EXPECT_EQ(run.exit, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "Carbon\t\t2\n");
}

TEST_F(RemindCommandTest, ASaveRecordThatDoesNotReadIsAnError) {
    {
        auto store = platform::OpenPrefStore(StorePath());
        store->SetString("userdata_1", "{not json");
        ASSERT_TRUE(store->Flush());
    }
    const RemindRun run = Remind(dir_.path());
    EXPECT_EQ(run.exit, 1);
    EXPECT_TRUE(run.err.contains("the save record cannot be read")) << run.err.toStdString();
}

}  // namespace
