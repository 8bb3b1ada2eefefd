// The stored form and the save record's persistence on the benchmarks' records (0: about 2 MB,
// 1: about 2.9 MB, 10: record 0 at ten times its size, about 21 MB): serializing and parsing
// against nlohmann::json (ordered_json) as the baseline; an edit's cost to the UI thread
// (SaveToLocal, which serializes and hands the text to the store's writer) with its 90th
// percentile; a save until it is durable against a bare write + fsync + rename of the same
// bytes; and LoadSaveData. Read the medians of one run side by side (bench/save_record_figures).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <simdjson.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "bench/save_record_generator.h"
#include "platform/credential_store.h"
#include "platform/debug_log.h"
#include "platform/pref_store.h"
#include "records/stored_form.h"
#include "records/stored_form_fast_read.h"
#include "store/data_center.h"

namespace {

const LocalData& Record(int which) {
    static std::map<int, LocalData> records;
    auto it = records.find(which);
    if (it == records.end())
        it = records.emplace(which, MakeHeavySaveRecord(BenchShape(which))).first;
    return it->second;
}

const std::string& Json(int which) {
    static std::map<int, std::string> texts;
    auto it = texts.find(which);
    if (it == texts.end()) it = texts.emplace(which, ToJson(Record(which))).first;
    return it->second;
}

int Which(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void SetBytes(benchmark::State& state) {
    const std::string& json = Json(Which(state));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(json.size()));
    state.counters["record_MB"] = static_cast<double>(json.size()) / 1e6;
}

double P90(const std::vector<double>& v) {
    std::vector<double> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? 0 : sorted[(sorted.size() * 9 + 9) / 10 - 1];
}

// The records are made before the timing starts.
void Warm(const benchmark::State& state) { Json(Which(state)); }

void BM_Serialize(benchmark::State& state) {
    Warm(state);
    for (auto _ : state) {
        std::string out = ToJson(Record(Which(state)));
        benchmark::DoNotOptimize(out.data());
    }
    SetBytes(state);
}
BENCHMARK(BM_Serialize)->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_Serialize_NlohmannOrdered(benchmark::State& state) {
    const auto doc = nlohmann::ordered_json::parse(Json(Which(state)));
    for (auto _ : state) {
        std::string out = doc.dump();
        benchmark::DoNotOptimize(out.data());
    }
    SetBytes(state);
}
BENCHMARK(BM_Serialize_NlohmannOrdered)->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_ParseIntoRecords(benchmark::State& state) {
    // As the store reads it: a text with spare room after its end.
    std::string text = Json(Which(state));
    text.reserve(text.size() + 64);
    for (auto _ : state) {
        LocalData record;
        if (!FromJson(text, record, text.capacity() - text.size()).ok())
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(record.CreatureList.data());
    }
    SetBytes(state);
}
BENCHMARK(BM_ParseIntoRecords)->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The lenient reader alone, which reads a text that is not in the written form (a record written
// by an older version or by hand).
void BM_ParseIntoRecords_Lenient(benchmark::State& state) {
    std::string text = Json(Which(state));
    text.reserve(text.size() + 64);
    for (auto _ : state) {
        LocalData record;
        if (!stored_form::ReadLenient(text, record, text.capacity() - text.size()).ok())
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(record.CreatureList.data());
    }
    SetBytes(state);
}
BENCHMARK(BM_ParseIntoRecords_Lenient)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

// The floor for loading: simdjson's parse of the same text into its own tree, no records made.
void BM_Parse_SimdjsonBare(benchmark::State& state) {
    const std::string& json = Json(Which(state));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element doc;
        if (parser.parse(json).get(doc)) state.SkipWithError("not read");
        benchmark::DoNotOptimize(doc);
    }
    SetBytes(state);
}
BENCHMARK(BM_Parse_SimdjsonBare)->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_Parse_NlohmannOrdered(benchmark::State& state) {
    Warm(state);
    for (auto _ : state) {
        auto doc = nlohmann::ordered_json::parse(Json(Which(state)));
        benchmark::DoNotOptimize(doc.size());
    }
    SetBytes(state);
}
BENCHMARK(BM_Parse_NlohmannOrdered)->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// A folder on the disk the data folder lives on (REEF_BENCH_DIR, else the current folder; not
// a RAM disk, where fsync is free).
std::filesystem::path BenchFolder(const std::string& name) {
    const char* base = std::getenv("REEF_BENCH_DIR");
    auto dir = std::filesystem::path(base ? base : std::filesystem::current_path().string()) /
               (name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A store object on a real SQLite preference store in a fresh folder, holding the record, with
// the debug log in a file as in the app.
class StoreFolder {
public:
    explicit StoreFolder(int which) : dir_(BenchFolder("reef_bench_store")) {
        platform::SetLogFile((dir_ / "debug.log").string());
        platform::SetCredentials(platform::OpenFileCredentialStore((dir_ / "cred").string()));
        Open();
        Data_Center::Instance().RestoreFromJson(Json(which));
        Data_Center::Instance().WaitForSaves();
    }
    ~StoreFolder() {
        Data_Center::ResetInstance();
        platform::SetPrefs(nullptr);
        platform::SetCredentials(nullptr);
        platform::SetLogFile("");
        platform::FlushLog();
        std::filesystem::remove_all(dir_);
    }
    void Open() {
        Data_Center::ResetInstance();
        platform::SetPrefs(nullptr);
        platform::SetPrefs(platform::OpenPrefStore((dir_ / "prefs.sqlite").string()));
    }
    const std::filesystem::path dir_;
};

// An edit as the UI thread pays for it: a record changed in place and saved as the editor
// saves it, while the writer stores the edits before. Each iteration is one edit; p90 is over the
// iterations.
void BM_EditOnTheUiThread(benchmark::State& state) {
    StoreFolder folder(Which(state));
    auto& dc = Data_Center::Instance();
    auto& creatures = dc.GetAllCreature();
    std::vector<double> times;
    int edit = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // As the creature editor saves: the record changed in place, then Save_Creature.
        const auto& creature = creatures[edit % creatures.size()];
        creature->nPrice = ++edit;
        if (state.range(2))
            dc.SaveToLocal();  // the whole record written, as every save did before
        else
            dc.Save_Creature(creature, true);
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Edits come at a person's pace, a few a second at most: time between them for the
        // writer, outside the timing.
        usleep(static_cast<useconds_t>(state.range(1)) * 1000);
    }
    dc.WaitForSaves();
    state.counters["p90_ms"] = P90(times);
    SetBytes(state);
}
// Arguments: the record, the pause between edits (ms), 1 for a whole write.
BENCHMARK(BM_EditOnTheUiThread)
    ->Args({0, 0, 0})
    ->Args({10, 0, 0})
    ->Args({10, 50, 0})
    ->Args({0, 50, 1})
    ->Args({10, 50, 1})
    ->Iterations(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A save until it is on the disk: an edit saved, then the wait for the writer. state.range(1)
// 0: the edit comes as most do, in a session that has saved a few times and gone idle since
// (the journal folded in, a person's pause); 1: the first save after the store was opened.
void BM_SaveDurable(benchmark::State& state) {
    StoreFolder folder(Which(state));
    auto& dc = Data_Center::Instance();
    auto& creatures = dc.GetAllCreature();
    int edit = 0;
    if (!state.range(1)) {
        for (int i = 0; i < 2; ++i) {
            creatures.front()->nPrice = ++edit;
            dc.Save_Creature(creatures.front(), true);
            dc.WaitForSaves();
        }
        usleep(1'200'000);
    }
    for (auto _ : state) {
        const auto& creature = creatures[edit % creatures.size()];
        creature->nPrice = ++edit;
        dc.Save_Creature(creature, true);
        if (!dc.WaitForSaves()) state.SkipWithError("not durable");
    }
    SetBytes(state);
}
// Writes to the disk vary: one write a repetition, and the median of thirty.
void OneWriteARepetition(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(10)->Iterations(1)->Repetitions(30)->ReportAggregatesOnly(true);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_SaveDurable)
    ->Args({0, 0})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Iterations(1)
    ->Repetitions(30)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor for a durable replace of the same bytes: write a new file, fsync it, rename it over
// the old one, fsync the folder.
void BM_BareWriteFsyncRename(benchmark::State& state) {
    const auto dir = BenchFolder("reef_bench_bare");
    const std::string tmp = (dir / "save.tmp").string();
    const std::string path = (dir / "save.json").string();
    const std::string& bytes = Json(Which(state));
    for (auto _ : state) {
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            state.SkipWithError("write");
        ::fsync(fd);
        ::close(fd);
        std::rename(tmp.c_str(), path.c_str());
        const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
        ::fsync(dirFd);
        ::close(dirFd);
    }
    std::filesystem::remove_all(dir);
    SetBytes(state);
}
BENCHMARK(BM_BareWriteFsyncRename)->Apply(OneWriteARepetition);

// state.range(1): 1 to include opening the preference store, as a launch does.
void BM_LoadSaveData(benchmark::State& state) {
    StoreFolder folder(Which(state));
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
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({0, 1})
    ->Args({10, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
