// The tank screens on a heavy user's save record (2,000 creatures, 1,000 items): the tank list
// with 100 tanks, a tank's overview with 500 placements and 1,000 water tests, the stocking
// panel's two tabs on the whole catalogue, the test list and the maintenance log of a tank with
// 5,000 of each, and a Save of a test there next to the write of the save record alone. A
// list refresh should stay within a frame (16 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench/bench_store.h"
#include "bench/save_record_generator.h"
#include "engine/find.h"
#include "screens/aquariums/ui_add_aquarium_list.h"
#include "screens/aquariums/ui_aquarium.h"
#include "screens/aquariums/ui_aquarium_reslut.h"
#include "screens/aquariums/ui_aquarium_reslut_add_edit.h"
#include "screens/aquariums/ui_aquarium_view.h"
#include "screens/aquariums/ui_maintenance_list.h"
#include "shell/ui_main_menu.h"
#include "store/data_center.h"

namespace {

// A store restored from the heavy record of shape, and the tank screen with the bottom menu's
// registry in a phone-sized canvas, opened once.
class TankScene {
public:
    explicit TankScene(const SaveRecordShape& shape) : store_(MakeHeavySaveRecordJson(shape)) {
        ok = store_.ok;
        root_.setObjectName("Main Camera");
        canvas_.setObjectName("Canvas");
        canvas_.setParent(&root_);
        root_.resize(420, 860);
        canvas_.resize(420, 860);
        tanks = new UI_Aquarium(&canvas_);
        stocking = new UI_Add_Aquarium_list(&canvas_);
        new UI_MainMenu(&canvas_);
        engine::SetSceneRoot(&root_);
        root_.show();
        QApplication::processEvents();
        tanks->OpenUI();
        if (ok) tank = Data_Center::Instance().GetAllAquarium().front();
    }
    ~TankScene() { engine::SetSceneRoot(nullptr); }

    bool ok = false;
    UI_Aquarium* tanks = nullptr;
    UI_Add_Aquarium_list* stocking = nullptr;
    std::shared_ptr<Data_Aquarium> tank;

private:
    BenchStore store_;
    QWidget root_;
    QWidget canvas_;
};

SaveRecordShape OneTank(int placements, int tests, int maintenance) {
    SaveRecordShape shape;
    shape.tanks = 1;
    shape.placementsPerTank = placements;
    shape.testsPerTank = tests;
    shape.maintenanceEntries = maintenance;
    return shape;
}

void BM_TankList(benchmark::State& state) {
    SaveRecordShape shape;
    shape.tanks = static_cast<int>(state.range(0));
    shape.testsPerTank = 50;
    TankScene scene(shape);
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    for (auto _ : state) scene.tanks->RefreshUI();
    state.counters["tanks"] = static_cast<double>(Data_Center::Instance().GetAllAquarium().size());
}

// Tops the tank's stocking up to count placements: random picks repeat, and a repeat places
// nothing.
void PlaceUpTo(Data_Aquarium& tank, std::size_t count) {
    Data_Center& store = Data_Center::Instance();
    for (const auto& c : store.GetAllCreature()) {
        if (tank.NodeList.size() >= count) return;
        tank.AddNode(c->nID, c->CreateTime, 1, c->nType, c->nPrice);
    }
}

// The overview's refresh with its tidying, which always writes the save record.
void BM_Overview(benchmark::State& state) {
    TankScene scene(
        OneTank(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 50));
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    PlaceUpTo(*scene.tank, static_cast<std::size_t>(state.range(0)));
    UI_Aquarium_View* overview = scene.tanks->UI_InfoUI();
    overview->Open(scene.tank);
    for (auto _ : state) overview->RefreshUI();
    state.counters["placements"] = static_cast<double>(scene.tank->NodeList.size());
}

// The write of the save record alone, on the overview's record.
void BM_OverviewRecordWrite(benchmark::State& state) {
    TankScene scene(
        OneTank(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 50));
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    PlaceUpTo(*scene.tank, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) Data_Center::Instance().SaveToLocal();
}

void BM_TestList(benchmark::State& state) {
    TankScene scene(OneTank(60, static_cast<int>(state.range(0)), 50));
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    UI_Aquarium_Reslut* list = scene.tanks->UI_ResultList();
    list->Open(scene.tank);
    for (auto _ : state) list->RefreshUI();
    state.counters["tests"] = static_cast<double>(scene.tank->ValueList.size());
}

void BM_MaintenanceList(benchmark::State& state) {
    TankScene scene(OneTank(60, 50, static_cast<int>(state.range(0))));
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    UI_Maintenance_list* list = scene.tanks->UI_Maintenance();
    list->Open(scene.tank);
    for (auto _ : state) list->RefreshUI();
    state.counters["entries"] = static_cast<double>(scene.tank->MaintenancesList.size());
}

// The whole of a Save from the test editor: the test sorted in, the record written, the test
// list refreshed behind it.
void BM_SaveTest(benchmark::State& state) {
    TankScene scene(OneTank(60, static_cast<int>(state.range(0)), 50));
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    scene.tanks->UI_ResultList()->Open(scene.tank);
    UI_Aquarium_Reslut_AddEdit* editor = scene.tanks->UI_ResultEdit();
    const auto test = scene.tank->ValueList.front();
    for (auto _ : state) {
        editor->Edit(scene.tank, test);
        editor->BtnSave_CallBack();
    }
}

// The write alone, on the same record.
void BM_SaveTestRecordWrite(benchmark::State& state) {
    TankScene scene(OneTank(60, static_cast<int>(state.range(0)), 50));
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    for (auto _ : state) Data_Center::Instance().SaveToLocal();
}

// The stocking panel's creature tab on the whole catalogue: the filter over every creature, the
// hidden-count line and the rows in view.
void BM_StockingCreatures(benchmark::State& state) {
    TankScene scene(OneTank(60, 50, 50));
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    scene.stocking->Open(scene.tank);
    for (auto _ : state) scene.stocking->Refersh_Creature();
    state.counters["creatures"] =
        static_cast<double>(Data_Center::Instance().GetAllCreature().size());
}

// The equipment tab on the whole catalogue, likewise.
void BM_StockingEquipment(benchmark::State& state) {
    TankScene scene(OneTank(60, 50, 50));
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    scene.stocking->Open(scene.tank);
    for (auto _ : state) scene.stocking->Refresh_Equipment();
    state.counters["items"] = static_cast<double>(Data_Center::Instance().GetAllEquipMent().size());
}

void Settings(benchmark::internal::Benchmark* b, benchmark::TimeUnit unit) {
    b->Unit(unit)->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_TankList)->Arg(100)->Apply([](auto* b) { Settings(b, benchmark::kMicrosecond); });
BENCHMARK(BM_Overview)->Args({500, 1000})->Apply([](auto* b) {
    Settings(b, benchmark::kMicrosecond);
});
BENCHMARK(BM_OverviewRecordWrite)->Args({500, 1000})->Apply([](auto* b) {
    Settings(b, benchmark::kMicrosecond);
});
BENCHMARK(BM_TestList)->Arg(5000)->Apply([](auto* b) { Settings(b, benchmark::kMicrosecond); });
BENCHMARK(BM_MaintenanceList)->Arg(5000)->Apply([](auto* b) {
    Settings(b, benchmark::kMicrosecond);
});
BENCHMARK(BM_StockingCreatures)->Apply([](auto* b) { Settings(b, benchmark::kMicrosecond); });
BENCHMARK(BM_StockingEquipment)->Apply([](auto* b) { Settings(b, benchmark::kMicrosecond); });
BENCHMARK(BM_SaveTest)->Arg(5000)->Apply([](auto* b) { Settings(b, benchmark::kMillisecond); });
BENCHMARK(BM_SaveTestRecordWrite)->Arg(5000)->Apply([](auto* b) {
    Settings(b, benchmark::kMillisecond);
});

}  // namespace

BENCHMARK_MAIN();
