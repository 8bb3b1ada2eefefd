// The water history on a heavy user's save record: a tank with 5,000 water tests (one every
// few hours over two years, a fifth of the readings not measured, so the line breaks often),
// the chart's opening on a parameter and each of its range switches, each with the drawing of
// the chart that follows; and the losses view with 2,000 dead creatures placed in ten tanks of
// 5,000 tests in all, each dead on a day of its tank's tests. Goals: a range switch within a frame
// (16 ms), the opening within 50 ms, the losses view within 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChartView>
#include <memory>

#include "bench/bench_store.h"
#include "bench/save_record_generator.h"
#include "engine/find.h"
#include "core/clock.h"
#include "screens/aquariums/ui_aquarium.h"
#include "screens/aquariums/ui_aquarium_chart.h"
#include "screens/creatures/ui_creature.h"
#include "screens/creatures/ui_losses.h"
#include "shell/ui_main_menu.h"
#include "store/data_center.h"
#include "store/losses.h"

namespace {

// A store restored from the heavy record of shape, the clock at its newest test, and the tank
// screen and the losses view with the bottom menu's registry in a phone-sized canvas.
class HistoryScene {
public:
    explicit HistoryScene(const SaveRecordShape& shape) : store_(MakeHeavySaveRecordJson(shape)) {
        ok = store_.ok;
        if (!ok) return;
        std::int64_t newest = 0;
        for (const auto& tank : Data_Center::Instance().GetAllAquarium())
            for (const auto& test : tank->ValueList) newest = std::max(newest, test->CreateTime);
        core::SetClock(std::make_shared<core::FixedClock>(newest, newest));
        root_.setObjectName("Main Camera");
        canvas_.setObjectName("Canvas");
        canvas_.setParent(&root_);
        root_.resize(420, 860);
        canvas_.resize(420, 860);
        losses = new UI_Losses(&canvas_);
        tanks = new UI_Aquarium(&canvas_);
        new UI_Creature(&canvas_);
        new UI_MainMenu(&canvas_);
        engine::SetSceneRoot(&root_);
        root_.show();
        QApplication::processEvents();
        tanks->OpenUI();
        tank = Data_Center::Instance().GetAllAquarium().front();
    }
    ~HistoryScene() {
        engine::SetSceneRoot(nullptr);
        core::SetClock(nullptr);
    }

    // Draws the chart as the next frame would; false when it is not shown.
    bool Draw() const {
        auto* view = tanks->UI_Chart()->findChild<QChartView*>();
        benchmark::DoNotOptimize(view->grab());
        return view->isVisible();
    }

    bool ok = false;
    UI_Aquarium* tanks = nullptr;
    UI_Losses* losses = nullptr;
    std::shared_ptr<Data_Aquarium> tank;

private:
    BenchStore store_;
    QWidget root_;
    QWidget canvas_;
};

SaveRecordShape OneTank(int tests) {
    SaveRecordShape shape;
    shape.tanks = 1;
    shape.testsPerTank = tests;
    shape.maintenanceEntries = 50;
    return shape;
}

// Opening on the KH slot (on 90 days), and the drawing after it.
void BM_ChartOpen(benchmark::State& state) {
    HistoryScene scene(OneTank(static_cast<int>(state.range(0))));
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    UI_Aquarium_Chart* chart = scene.tanks->UI_Chart();
    for (auto _ : state) {
        chart->Open(scene.tank, 4);
        if (!scene.Draw()) return state.SkipWithError("the chart is not shown");
    }
    state.counters["points"] = chart->Points();
}

// A switch to the range at index range(1) from the one before it, and the drawing after it.
void BM_ChartRange(benchmark::State& state) {
    HistoryScene scene(OneTank(static_cast<int>(state.range(0))));
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    UI_Aquarium_Chart* chart = scene.tanks->UI_Chart();
    chart->Open(scene.tank, 4);
    const auto to = static_cast<std::size_t>(state.range(1));
    const std::size_t from = (to + 3) % 4;
    for (auto _ : state) {
        state.PauseTiming();
        chart->ShowRange(from);
        scene.Draw();
        state.ResumeTiming();
        chart->ShowRange(to);
        if (!scene.Draw()) return state.SkipWithError("the chart is not shown");
    }
    state.counters["points"] = chart->Points();
}

// The losses view: every creature dead and placed in one of ten tanks of 500 tests each.
void BM_Losses(benchmark::State& state) {
    SaveRecordShape shape;
    shape.creatures = static_cast<int>(state.range(0));
    shape.tanks = 10;
    shape.testsPerTank = 500;
    HistoryScene scene(shape);
    if (!scene.ok) return state.SkipWithError("the record was not restored");
    Data_Center& store = Data_Center::Instance();
    const auto& tanks = store.GetAllAquarium();
    std::size_t n = 0;
    for (const auto& c : store.GetAllCreature()) {
        // Each dies on the day of one of its tank's tests, so that its 14 days hold readings.
        const auto& tank = tanks[n % tanks.size()];
        c->bDead = true;
        c->DeadTime = tank->ValueList[n / tanks.size() % tank->ValueList.size()]->CreateTime;
        tank->NodeList.emplace_back(c->nID, c->CreateTime, 1, c->nType, c->nPrice);
        ++n;
    }
    for (auto _ : state) scene.losses->OpenUI();
    state.counters["losses"] = static_cast<double>(scene.losses->List().Count());
    int out = 0;
    for (const auto& row : losses::LossRows(store.GetSaveData())) out += row.outOfBand;
    state.counters["out_of_band"] = out;
}

void Settings(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_ChartOpen)->Arg(5000)->Apply(Settings);
BENCHMARK(BM_ChartRange)
    ->Args({5000, 0})
    ->Args({5000, 1})
    ->Args({5000, 2})
    ->Args({5000, 3})
    ->Apply(Settings);
BENCHMARK(BM_Losses)->Arg(2000)->Apply(Settings);

}  // namespace

BENCHMARK_MAIN();
