// The reminders on a heavy user's record with 5,000 consumables and 100 tanks: the due check
// the app runs at start (the due list, then which items notify; the first check of a day also
// builds every notice), and the `remind` command as a whole process.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>

#include "bench/save_record_generator.h"
#include "platform/debug_log.h"
#include "platform/notifier.h"
#include "platform/pref_store.h"
#include "records/stored_form.h"
#include "core/tick.h"
#include "reminders/due_rules.h"
#include "reminders/notices.h"
#include "shell/config.h"

namespace {

SaveRecordShape RemindShape() {
    SaveRecordShape shape;
    shape.consumables = 5000;
    shape.tanks = 100;
    shape.maintenanceEntries = 2000;
    return shape;
}

const LocalData& Record() {
    static const LocalData data = MakeHeavySaveRecord(RemindShape());
    return data;
}

// A moment when most of the record's items are overdue.
const std::int64_t kNow = TicksFromDate(2027, 6, 1, 9, 0);

QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "reminders_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Every later check of the day: everything due was notified already.
void BM_DueCheck(benchmark::State& state) {
    reminders::Marks notified;
    for (const auto& item : reminders::DueItems(Record(), kNow)) notified[item.Key()] = kNow;
    std::size_t due = 0;
    for (auto _ : state) {
        const auto items = reminders::DueItems(Record(), kNow);
        due = items.size();
        benchmark::DoNotOptimize(reminders::ToNotify(items, {}, notified, kNow));
    }
    state.counters["due"] = static_cast<double>(due);
}
BENCHMARK(BM_DueCheck)->Unit(benchmark::kMillisecond);

// The first check of the day: every due item's notice is built, logged and handed over (to a
// notifier that raises nothing).
void BM_DueCheckFirstOfDay(benchmark::State& state) {
    App();
    platform::SetLogSink([](std::string_view) {});
    Config::G().RegConfig();
    std::size_t raised = 0;
    for (auto _ : state) {
        reminders::Marks notified;
        raised = reminders::RaiseDue(Record(), kNow, {}, notified, true).size();
    }
    state.counters["raised"] = static_cast<double>(raised);
    platform::SetLogSink(nullptr);
}
BENCHMARK(BM_DueCheckFirstOfDay)->Unit(benchmark::kMillisecond);

// `reefledger remind` from start to exit on the record, without a session bus.
void BM_RemindCommand(benchmark::State& state) {
    App();
    QTemporaryDir dir;
    const std::string json = ToJson(Record());
    {
        auto store = platform::OpenPrefStore(dir.filePath("prefs.sqlite").toStdString());
        store->SetString("userdata_1", json);
        store->Flush();
    }
    state.counters["record_MB"] = static_cast<double>(json.size()) / 1e6;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir.filePath("no-bus"));
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        process.start(REEF_APP_BIN, {"remind", "--data-dir", dir.path()});
        if (!process.waitForFinished(30'000) || process.exitCode() != 0) {
            state.SkipWithError("remind failed");
            return;
        }
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        benchmark::DoNotOptimize(process.readAllStandardOutput());
    }
}
BENCHMARK(BM_RemindCommand)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
