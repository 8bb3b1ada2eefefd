// The dashboard's refresh (every label, the reminder rows and the logos) on a heavy user's save
// record, as the number of consumables grows; and on a record that holds nothing but the
// consumables, to show what the rest of the record costs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench/bench_store.h"
#include "bench/save_record_generator.h"
#include "screens/dashboard/ui_main_ui.h"
#include "store/data_center.h"

namespace {

// state.range(0): consumables; state.range(1): 1 for the heavy record, 0 for consumables only.
void BM_DashboardRefresh(benchmark::State& state) {
    SaveRecordShape shape;
    shape.consumables = static_cast<int>(state.range(0));
    if (state.range(1) == 0) {
        shape.creatures = shape.equipment = shape.tanks = 0;
        shape.maintenanceEntries = 0;
    }
    BenchStore bench(MakeHeavySaveRecordJson(shape));
    if (!bench.ok) {
        state.SkipWithError("the record was not restored");
        return;
    }
    Data_Center& store = Data_Center::Instance();

    QWidget canvas;
    canvas.resize(420, 860);
    auto* dashboard = new UI_MainUI(&canvas);
    canvas.show();
    dashboard->OpenUI();  // first use written, rows made, lists sorted once
    for (auto _ : state) {
        dashboard->RefreshUI();
        benchmark::DoNotOptimize(dashboard->Text_AllCost->text());
    }
    state.SetComplexityN(state.range(0));
    state.counters["consumables"] = static_cast<double>(store.GetConsumableList().size());
}

BENCHMARK(BM_DashboardRefresh)
    ->ArgsProduct({{10, 100, 1000}, {1}})
    ->Args({100, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
