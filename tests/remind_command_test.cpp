// `reefledger remind` as the real binary on a real store: only the due items are printed, in
// their columns, also while the app runs on the same data folder; nothing due exits 0.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include "platform/pref_store.h"
#include "records/stored_form.h"
#include "core/tick.h"

namespace {

// Creates the one application object on first use. argc and argv are static because Qt keeps
// referring to them for as long as the application object lives.
QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "remind_command_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// The result of one run. An exit of -1 means that the process did not finish in time or ended
// abnormally; on a timeout the texts stay empty and ms stays 0.
struct RemindRun {
    int exit = -1;
    QString out;
    QString err;
    qint64 ms = 0;
};

// Runs the command to its end on the given data folder and collects what it printed, waiting at
// most 30 seconds.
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
        // The second wait reaps the killed process before the QProcess object is destroyed.
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.ms = timer.elapsed();
    // exitCode() means something only after a normal exit, so a crash is mapped to -1 and cannot
    // pass for success.
    run.exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Makes a consumable last renewed daysAgo days ago. It is due once daysAgo reaches interval: 10
// days with an interval of 7 is 3 days over, 1 day with 7 is not due.
std::shared_ptr<Data_Consumables> Consumable(const char* name, int daysAgo, int interval) {
    auto c = std::make_shared<Data_Consumables>();
    c->strName = name;
    c->CreateTime = TickNow() - daysAgo * kTicksPerDay;
    c->nWakeDay = interval;
    return c;
}

// Each test gets its own temporary folder, removed afterwards, so no store is carried from one
// test to the next.
class RemindCommandTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    std::string StorePath() const { return (dir_.path() + "/prefs.sqlite").toStdString(); }

    QTemporaryDir dir_;
};

// Four cases in one store: a consumable 3 days over, one not yet due, a tank whose maintenance
// falls due today (7 - 7 = 0), and a tank with no maintenance entries, which gives no line.
TEST_F(RemindCommandTest, PrintsOnlyTheDueItemsWhileTheAppHoldsTheStore) {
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
    {
        // The inner block lets go of the test's own store handle before the app opens the same
        // file.
        auto store = platform::OpenPrefStore(StorePath());
        store->SetString("userdata_1", ToJson(data));
        ASSERT_TRUE(store->Flush());
    }

    // The real app, in its window (drawn offscreen), holds the store while remind reads it.
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir_.path() + "/no-bus");
    env.remove("DISPLAY");
    app.setProcessEnvironment(env);
    // A loopback address where no server listens: the version check fails at once.
    const QString host = QString("127.77.%1.%2")
                             .arg(QRandomGenerator::global()->bounded(1, 255))
                             .arg(QRandomGenerator::global()->bounded(1, 255));
    app.start(REEF_APP_BIN, {"--data-dir", dir_.path(), "--server", host});
    ASSERT_TRUE(app.waitForStarted(10'000));
    QElapsedTimer waited;
    waited.start();
    QFile log(dir_.path() + "/debug.log");
    // The log may not exist yet, so it is reopened every 50 ms until the load message shows up.
    // The close() is needed because a QFile that is already open cannot be opened again.
    while (waited.elapsed() < 10'000 &&
           !(log.open(QIODevice::ReadOnly) && log.readAll().contains("LoadSaveData ok"))) {
        log.close();
        QThread::msleep(50);
    }
    ASSERT_LT(waited.elapsed(), 10'000) << "the app did not load its store";

    const RemindRun run = Remind(dir_.path());
    EXPECT_EQ(app.state(), QProcess::Running) << "the app held the store all along";
    // The app is stopped before the output is compared, with kill() as the fallback if it has not
    // ended after 10 seconds.
    app.terminate();
    if (!app.waitForFinished(10'000)) {
        app.kill();
        app.waitForFinished();
    }
    EXPECT_EQ(run.exit, 0) << run.err.toStdString();
    // The columns are separated by tabs, so the tab inside "Salt\tmix" is printed as a space. The
    // middle column holds the tank's name and is empty for a consumable; the last is the number of
    // days overdue.
    EXPECT_EQ(run.out.toStdString(), "Salt mix\t\t3\nmaintenance\tReef\t0\n");
}

// The first run finds an empty folder and must leave it without a store. The second reads a store
// that no process holds open, where 9 days less an interval of 7 gives 2.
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

// Damaged data must not look like "nothing due": the exit code is 1 instead of 0, and the reason
// goes to stderr.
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
