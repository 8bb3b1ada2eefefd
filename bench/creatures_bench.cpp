// The livestock screen on a heavy user's save record as the creatures grow from 10 to 20,000:
// its refresh and its opening (close, then open, as the bottom menu does), a filter button,
// and the store's sort and identity repair that a refresh asks for when the list is out of
// order. The icon picker's opening with every picture of a folder, after the first.
#include <benchmark/benchmark.h>

#include "bench/bench_scene.h"
#include "screens/creatures/ui_creature.h"
#include "screens/pickers/ui_set_icon.h"

namespace {

class CreatureScene {
public:
    explicit CreatureScene(int creatures) : scene_(Shape(creatures)), ok(scene_.ok) {
        screen = new UI_Creature(&scene_.canvas);
        picker = new UI_Set_icon(&scene_.canvas);
        screen->hide();
        picker->hide();
        scene_.Show();
        screen->OpenUI();  // the first opening stores the filters and sorts once
    }

    static SaveRecordShape Shape(int creatures) {
        SaveRecordShape shape;
        shape.creatures = creatures;
        return shape;
    }

private:
    BenchScene scene_;

public:
    bool ok = false;
    UI_Creature* screen = nullptr;
    UI_Set_icon* picker = nullptr;
};

void BM_CreatureRefresh(benchmark::State& state) {
    CreatureScene scene(static_cast<int>(state.range(0)));
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    for (auto _ : state) {
        scene.screen->RefreshUI();
        benchmark::DoNotOptimize(scene.screen->nHideCnt());
    }
    state.SetComplexityN(state.range(0));
}

void BM_CreatureOpen(benchmark::State& state) {
    CreatureScene scene(static_cast<int>(state.range(0)));
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    for (auto _ : state) {
        scene.screen->CloseUI();
        scene.screen->OpenUI();
        benchmark::DoNotOptimize(scene.screen->nHideCnt());
    }
    state.SetComplexityN(state.range(0));
}

// The fish button pressed: one change of the stored filters (a write) and the rows rebuilt.
void BM_CreatureFilterStep(benchmark::State& state) {
    CreatureScene scene(static_cast<int>(state.range(0)));
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    for (auto _ : state) scene.screen->Btn_Fish_CallBack();
}

// What a refresh of a list out of order costs besides the rows: the store's sort and its
// identity repair, each a write of the whole save record.
void BM_StoreSortAndRepair(benchmark::State& state) {
    CreatureScene scene(static_cast<int>(state.range(0)));
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    for (auto _ : state) {
        Data_Center::Instance().SortCreatureList();
        Data_Center::Instance().CheckCreatureList();
    }
}

// state.range(0): 1 creature pictures, 2 equipment pictures.
void BM_IconPickerOpen(benchmark::State& state) {
    CreatureScene scene(10);
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    const int folder = static_cast<int>(state.range(0));
    UI_Set_icon::Pick(scene.screen, folder, 1);  // the first opening makes the rows
    for (auto _ : state) {
        scene.picker->CloseUI();
        UI_Set_icon::Pick(scene.screen, folder, 1);
        benchmark::DoNotOptimize(scene.picker->Count());
    }
    state.counters["pictures"] = scene.picker->Count();
}

BENCHMARK(BM_CreatureRefresh)->Arg(10)->Arg(2000)->Arg(20'000)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CreatureOpen)->Arg(10)->Arg(2000)->Arg(20'000)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CreatureFilterStep)->Arg(2000)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StoreSortAndRepair)->Arg(10)->Arg(2000)->Arg(20'000)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_IconPickerOpen)->Arg(1)->Arg(2)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
