// The livestock and equipment screens on a heavy user's save record as their records grow:
// each screen's refresh and its opening (close, then open, as the bottom menu does), a filter
// button, and the store's sort and identity repair that a refresh asks for when the list is out
// of order. The icon picker's opening with every picture of a folder, after the first.
#include <benchmark/benchmark.h>

#include "bench/bench_scene.h"
#include "screens/creatures/ui_creature.h"
#include "screens/equipment/ui_equipment.h"
#include "screens/pickers/ui_set_icon.h"

namespace {

// A heavy record with count creatures (Panel UI_Creature) or count equipment items
// (UI_Equipment), the screen opened once (the first opening stores the filters, sorts once).
template <class Panel>
class ItemScene {
public:
    explicit ItemScene(int count) : scene_(Shape(count)), ok(scene_.ok) {
        screen = new Panel(&scene_.canvas);
        picker = new UI_Set_icon(&scene_.canvas);
        screen->hide();
        picker->hide();
        scene_.Show();
        screen->OpenUI();
    }

    static SaveRecordShape Shape(int count) {
        SaveRecordShape shape;
        if constexpr (std::is_same_v<Panel, UI_Creature>) {
            shape.creatures = count;
        } else {
            shape.equipment = count;
        }
        return shape;
    }

private:
    BenchScene scene_;

public:
    bool ok = false;
    Panel* screen = nullptr;
    UI_Set_icon* picker = nullptr;
};

template <class Panel>
void BM_Refresh(benchmark::State& state) {
    ItemScene<Panel> scene(static_cast<int>(state.range(0)));
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    for (auto _ : state) {
        scene.screen->RefreshUI();
        benchmark::DoNotOptimize(scene.screen->nHideCnt());
    }
}

template <class Panel>
void BM_Open(benchmark::State& state) {
    ItemScene<Panel> scene(static_cast<int>(state.range(0)));
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    for (auto _ : state) {
        scene.screen->CloseUI();
        scene.screen->OpenUI();
        benchmark::DoNotOptimize(scene.screen->nHideCnt());
    }
}

// The fish button pressed: one change of the stored filters (a write) and the rows rebuilt.
void BM_CreatureFilterStep(benchmark::State& state) {
    ItemScene<UI_Creature> scene(static_cast<int>(state.range(0)));
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    for (auto _ : state) scene.screen->Btn_Fish_CallBack();
}

// The sale filter stepped: the rows rebuilt, nothing written.
void BM_EquipmentFilterStep(benchmark::State& state) {
    ItemScene<UI_Equipment> scene(static_cast<int>(state.range(0)));
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    for (auto _ : state) scene.screen->Btn_FilterCall();
}

// What a refresh of a list out of order costs besides the rows: the store's sort and its
// identity repair, each a write of the whole save record.
void BM_StoreSortAndRepair(benchmark::State& state) {
    ItemScene<UI_Creature> scene(static_cast<int>(state.range(0)));
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    for (auto _ : state) {
        Data_Center::Instance().SortCreatureList();
        Data_Center::Instance().CheckCreatureList();
    }
}

// state.range(0): 1 creature pictures, 2 equipment pictures.
void BM_IconPickerOpen(benchmark::State& state) {
    ItemScene<UI_Creature> scene(10);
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

BENCHMARK(BM_Refresh<UI_Creature>)->Arg(10)->Arg(2000)->Arg(20'000)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Open<UI_Creature>)->Arg(10)->Arg(2000)->Arg(20'000)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CreatureFilterStep)->Arg(2000)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Refresh<UI_Equipment>)->Arg(10)->Arg(1000)->Arg(10'000)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Open<UI_Equipment>)->Arg(10)->Arg(1000)->Arg(10'000)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EquipmentFilterStep)->Arg(10)->Arg(1000)->Arg(10'000)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StoreSortAndRepair)->Arg(10)->Arg(2000)->Arg(20'000)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_IconPickerOpen)->Arg(1)->Arg(2)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
