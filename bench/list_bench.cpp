// Lists that make rows only for what is in view, as the number of records grows: opening and
// refreshing the consumables list, and a save from the editor in the list next to the save
// alone. Each figure should stay flat (a frame is 16 ms) while the records grow a
// thousandfold; only the copying and sorting of the records themselves grows with them.
#include <benchmark/benchmark.h>

#include "bench/bench_scene.h"
#include "screens/dashboard/ui_consumables.h"
#include "screens/dashboard/ui_consumables_add_edit.h"

namespace {

// A store holding count consumables and nothing else, and the consumables list with the
// bottom menu's registry in a phone-sized canvas.
class ListScene {
public:
    explicit ListScene(int count) : scene_(Shape(count)), ok(scene_.ok) {
        list = new UI_Consumables(&scene_.canvas);
        scene_.Show();
    }

    static SaveRecordShape Shape(int count) {
        SaveRecordShape shape;
        shape.creatures = shape.equipment = shape.tanks = shape.maintenanceEntries = 0;
        shape.consumables = count;
        return shape;
    }

private:
    BenchScene scene_;

public:
    bool ok = false;
    UI_Consumables* list = nullptr;
};

void BM_OpenList(benchmark::State& state) {
    ListScene scene(static_cast<int>(state.range(0)));
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    for (auto _ : state) {
        scene.list->CloseUI();
        scene.list->OpenUI();
        benchmark::DoNotOptimize(scene.list->nShowIndex());
    }
    state.SetComplexityN(state.range(0));
}

void BM_RefreshList(benchmark::State& state) {
    ListScene scene(static_cast<int>(state.range(0)));
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    scene.list->OpenUI();
    for (auto _ : state) {
        scene.list->RefreshUI();
        benchmark::DoNotOptimize(scene.list->nShowIndex());
    }
    state.SetComplexityN(state.range(0));
}

// The whole of a save from the editor: the record written, the list refreshed behind it.
void BM_SaveFromEditor(benchmark::State& state) {
    ListScene scene(static_cast<int>(state.range(0)));
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    scene.list->OpenUI();
    auto record = Data_Center::Instance().GetConsumableList().front();
    for (auto _ : state) {
        scene.list->_EditUI->Edit(record);
        scene.list->_EditUI->BtnSave_CallBack();
    }
}

// The save alone, on the same record.
void BM_SaveAlone(benchmark::State& state) {
    ListScene scene(static_cast<int>(state.range(0)));
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    for (auto _ : state) Data_Center::Instance().SaveToLocal();
}

BENCHMARK(BM_OpenList)->Arg(100)->Arg(1000)->Arg(10'000)->Arg(100'000)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RefreshList)->Arg(100)->Arg(1000)->Arg(10'000)->Arg(100'000)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveFromEditor)->Arg(10'000)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveAlone)->Arg(10'000)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
