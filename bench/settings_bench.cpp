// What the settings screen does on the frame loop's thread for a backup and a restore of a heavy
// user's save record (about 2 MB of JSON): the confirmed backup's work before the request goes
// out (the backup time written, the blob and the upload body made, apart and together), and the
// restore reply's (the blob decoded and read, the record replaced and written, the panel
// refreshed). A refresh of the panel alone for scale.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_store.h"
#include "bench/save_record_generator.h"
#include "core/tick.h"
#include "net/request_text.h"
#include "screens/account/ui_settings.h"
#include "store/data_center.h"

namespace {

// The heavy record (or an empty one) in a store of its own, logged in with a backup time, and
// the settings panel shown on a canvas.
class Fixture {
public:
    explicit Fixture(bool heavy)
        : store_(MakeHeavySaveRecordJson(heavy ? SaveRecordShape{}
                                               : SaveRecordShape{0, 0, 0, 0, 0, 0, 0, 0, 0})) {
        Data_Center& store = Data_Center::Instance();
        store.ChangeLanuage(enum_Language::EN, false);
        store.SaveLoginState(true, "reef@example.com", "coral reef 42");
        store.SaveUpLoadTime(TickNow());
        canvas_ = std::make_unique<QWidget>();
        canvas_->resize(420, 860);
        settings = new UI_Settings(canvas_.get());
        canvas_->show();
        settings->OpenUI();
    }

    bool Ok() const { return store_.ok; }

    UI_Settings* settings = nullptr;

private:
    BenchStore store_;
    std::unique_ptr<QWidget> canvas_;
};

// state.range(0): 1 for the heavy record, 0 for an empty one.
void BM_BackupBody(benchmark::State& state) {
    Fixture fixture(state.range(0) != 0);
    if (!fixture.Ok()) return state.SkipWithError("the record was not restored");
    Data_Center& store = Data_Center::Instance();
    std::size_t bytes = 0;
    for (auto _ : state) {
        store.SaveUpLoadTime(TickNow());
        const QString body = net::UploadBody(
            QString::fromStdString(store.GetEmail()), QString::fromStdString(store.GetPassWorld()),
            QString::fromStdString(store.GetJsonString()), QString::number(TickNow()));
        bytes = static_cast<std::size_t>(body.size());
        benchmark::DoNotOptimize(body);
    }
    state.counters["body_bytes"] = static_cast<double>(bytes);
}

// The three steps of the backup's work apart, on the heavy record: the write of the backup
// time (0), the blob (1), the upload body around it (2).
void BM_BackupSteps(benchmark::State& state) {
    Fixture fixture(true);
    if (!fixture.Ok()) return state.SkipWithError("the record was not restored");
    Data_Center& store = Data_Center::Instance();
    const QString blob = QString::fromStdString(store.GetJsonString());
    for (auto _ : state) {
        switch (state.range(0)) {
            case 0:
                store.SaveUpLoadTime(TickNow());
                break;
            case 1:
                benchmark::DoNotOptimize(store.GetJsonString());
                break;
            default:
                benchmark::DoNotOptimize(net::UploadBody("reef@example.com", "coral reef 42", blob,
                                                         QString::number(TickNow())));
        }
    }
}

void BM_RestoreReply(benchmark::State& state) {
    Fixture fixture(state.range(0) != 0);
    if (!fixture.Ok()) return state.SkipWithError("the record was not restored");
    const QString blob = QString::fromStdString(Data_Center::Instance().GetJsonString());
    for (auto _ : state) {
        fixture.settings->DownLoadCall(true, blob);
        benchmark::DoNotOptimize(fixture.settings->Text_Date->text());
    }
    state.counters["blob_bytes"] = static_cast<double>(blob.size());
}

void BM_SettingsRefresh(benchmark::State& state) {
    Fixture fixture(state.range(0) != 0);
    if (!fixture.Ok()) return state.SkipWithError("the record was not restored");
    for (auto _ : state) {
        fixture.settings->RefreshUI();
        benchmark::DoNotOptimize(fixture.settings->Text_Date->text());
    }
}

BENCHMARK(BM_BackupBody)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BackupSteps)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RestoreReply)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SettingsRefresh)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
