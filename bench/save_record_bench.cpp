// The stored form and the save record's persistence on a heavy user's record (about 2 MB):
// serializing and parsing against nlohmann::json (ordered_json) as the baseline, SaveToLocal
// against a bare write + fsync + rename of the same bytes, and LoadSaveData.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "bench/save_record_generator.h"
#include "platform/credential_store.h"
#include "platform/debug_log.h"
#include "platform/pref_store.h"
#include "records/stored_form.h"
#include "store/data_center.h"

namespace {

const LocalData& Record(std::int64_t which) {
    static const LocalData records[] = {MakeHeavySaveRecord(BenchShape(0)),
                                        MakeHeavySaveRecord(BenchShape(1))};
    return records[which];
}

const std::string& Json(std::int64_t which) {
    static const std::string texts[] = {ToJson(Record(0)), ToJson(Record(1))};
    return texts[which];
}

void SetBytes(benchmark::State& state) {
    const std::string& json = Json(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(json.size()));
    state.counters["record_MB"] = static_cast<double>(json.size()) / 1e6;
}

void BM_Serialize(benchmark::State& state) {
    for (auto _ : state) {
        std::string out = ToJson(Record(state.range(0)));
        benchmark::DoNotOptimize(out.data());
    }
    SetBytes(state);
}
BENCHMARK(BM_Serialize)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Serialize_NlohmannOrdered(benchmark::State& state) {
    const auto doc = nlohmann::ordered_json::parse(Json(state.range(0)));
    for (auto _ : state) {
        std::string out = doc.dump();
        benchmark::DoNotOptimize(out.data());
    }
    SetBytes(state);
}
BENCHMARK(BM_Serialize_NlohmannOrdered)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ParseIntoRecords(benchmark::State& state) {
    for (auto _ : state) {
        LocalData record;
        if (!FromJson(Json(state.range(0)), record).ok()) state.SkipWithError("not read");
        benchmark::DoNotOptimize(record.CreatureList.data());
    }
    SetBytes(state);
}
BENCHMARK(BM_ParseIntoRecords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Parse_NlohmannOrdered(benchmark::State& state) {
    for (auto _ : state) {
        auto doc = nlohmann::ordered_json::parse(Json(state.range(0)));
        benchmark::DoNotOptimize(doc.size());
    }
    SetBytes(state);
}
BENCHMARK(BM_Parse_NlohmannOrdered)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A store object on a real SQLite preference store in a fresh folder, holding the record.
class StoreFolder {
public:
    StoreFolder() {
        dir_ = std::filesystem::temp_directory_path() / ("reef_bench_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Open();
        platform::SetCredentials(platform::OpenFileCredentialStore((dir_ / "cred").string()));
    }
    ~StoreFolder() {
        Data_Center::ResetInstance();
        platform::SetPrefs(nullptr);
        platform::SetCredentials(nullptr);
        platform::SetLogFile("");
        std::filesystem::remove_all(dir_);
    }
    void Open() {
        Data_Center::ResetInstance();
        platform::SetPrefs(nullptr);
        platform::SetPrefs(platform::OpenPrefStore((dir_ / "prefs.sqlite").string()));
    }
    std::filesystem::path dir_;
};

// state.range(1): 1 when the debug log goes to a file, as in the app.
void BM_SaveToLocal(benchmark::State& state) {
    StoreFolder folder;
    if (state.range(1)) platform::SetLogFile((folder.dir_ / "debug.log").string());
    auto& dc = Data_Center::Instance();
    if (!dc.RestoreFromJson(Json(state.range(0)))) state.SkipWithError("not restored");
    for (auto _ : state) dc.SaveToLocal();
    SetBytes(state);
}
BENCHMARK(BM_SaveToLocal)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor for a durable replace: write a new file, fsync it, rename it over the old one,
// fsync the folder.
void BM_BareWriteFsyncRename(benchmark::State& state) {
    StoreFolder folder;
    const std::string tmp = (folder.dir_ / "save.tmp").string();
    const std::string path = (folder.dir_ / "save.json").string();
    const std::string& bytes = Json(state.range(0));
    for (auto _ : state) {
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            state.SkipWithError("write");
        ::fsync(fd);
        ::close(fd);
        std::rename(tmp.c_str(), path.c_str());
        const int dirFd = ::open(folder.dir_.c_str(), O_RDONLY | O_DIRECTORY);
        ::fsync(dirFd);
        ::close(dirFd);
    }
    SetBytes(state);
}
BENCHMARK(BM_BareWriteFsyncRename)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// state.range(1): 1 to include opening the preference store, as a launch does.
void BM_LoadSaveData(benchmark::State& state) {
    StoreFolder folder;
    Data_Center::Instance().RestoreFromJson(Json(state.range(0)));
    for (auto _ : state) {
        if (state.range(1)) {
            folder.Open();
        } else {
            state.PauseTiming();
            folder.Open();
            state.ResumeTiming();
        }
        if (!Data_Center::Instance().LoadSaveData()) state.SkipWithError("not loaded");
    }
    SetBytes(state);
}
BENCHMARK(BM_LoadSaveData)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
