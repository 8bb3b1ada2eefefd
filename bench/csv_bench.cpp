// The water-test CSV of 50,000 tests (record 0's ten tanks with 5,000 tests each) in memory:
// writing the table, and reading it back into tanks without tests (planning and adding).
// bench/csv_figures.sh measures the whole commands, store included, with their peak memory.
#include <benchmark/benchmark.h>

#include "bench/save_record_generator.h"
#include "store/csv_water_tests.h"

namespace {

SaveRecordShape FiftyThousandTests() {
    SaveRecordShape shape = BenchShape(0);
    shape.testsPerTank = kTestsPerTankFor50k;
    return shape;
}

void BM_ExportWaterTests(benchmark::State& state) {
    const LocalData record = MakeHeavySaveRecord(FiftyThousandTests());
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string table = csv::WaterTestsTable(record);
        bytes = table.size();
        benchmark::DoNotOptimize(table.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExportWaterTests)->Unit(benchmark::kMillisecond);

void BM_ImportWaterTests(benchmark::State& state) {
    const std::string table = csv::WaterTestsTable(MakeHeavySaveRecord(FiftyThousandTests()));
    SaveRecordShape none = FiftyThousandTests();
    none.testsPerTank = 0;
    const LocalData empty = MakeHeavySaveRecord(none);
    std::size_t added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::shared_ptr<Data_Aquarium>> tanks;
        for (const auto& tank : empty.AquariumList)
            tanks.push_back(std::make_shared<Data_Aquarium>(*tank));
        state.ResumeTiming();
        const csv::WaterTestPlan plan = csv::PlanWaterTests(table, tanks);
        csv::AddPlannedTests(plan, tanks);
        added = plan.added.size();
        benchmark::DoNotOptimize(tanks.data());
    }
    state.counters["tests"] = static_cast<double>(added);
}
BENCHMARK(BM_ImportWaterTests)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
