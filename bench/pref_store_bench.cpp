// Set + flush of a 2 MB and a 21 MB text (a heavy user's save record, and ten times that) in the
// preference store, against the least a durable write of the same bytes can cost: write a new
// file, fsync it, rename it over the old one, fsync the folder. Each iteration is one timed
// write; the median over the repetitions is the figure to read. The store's writer folds its
// journal in when idle: the pause between writes (state.range(1), ms, not timed) lets it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/pref_store.h"

namespace fs = std::filesystem;

namespace {

// A folder on the disk the data folder lives on (not a RAM disk, where fsync is free).
fs::path BenchFolder(const char* name) {
    const char* base = std::getenv("REEF_BENCH_DIR");
    fs::path dir = fs::path(base ? base : fs::current_path().string()) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A JSON-like text of about `megabytes` that changes a little on every write, as the save
// record does.
std::string Text(int round, std::int64_t megabytes) {
    const std::size_t bytes = static_cast<std::size_t>(megabytes) * 1024 * 1024;
    std::string text = "{\"round\":" + std::to_string(round) + ",\"list\":[";
    while (text.size() < bytes - 2) text += "{\"strName\":\"Clownfish\",\"nPrice\":25},";
    text.resize(bytes - 2);
    return text + "]}";
}

// The two texts that the writes alternate between.
const std::string& TextFor(int round, std::int64_t megabytes) {
    static std::map<std::int64_t, std::array<std::string, 2>> texts;
    auto& pair = texts[megabytes];
    if (pair[0].empty()) pair = {Text(0, megabytes), Text(1, megabytes)};
    return pair[static_cast<std::size_t>(round % 2)];
}

// One store per size for the whole run, warmed up, so that each repetition times one write
// into a store that already holds the text, as the app's writes do.
platform::PrefStore& Store(std::int64_t megabytes) {
    static std::map<std::int64_t, std::unique_ptr<platform::PrefStore>> stores;
    auto& store = stores[megabytes];
    if (!store) {
        const fs::path dir = BenchFolder(("bench-pref-store-" + std::to_string(megabytes)).c_str());
        store = platform::OpenPrefStore((dir / "prefs.sqlite").string());
        for (int round = 0; round < 3; ++round) {
            store->SetString("userdata_1", TextFor(round, megabytes));
            store->Flush();
        }
    }
    return *store;
}

bool BareWrite(const fs::path& dir, const std::string& text) {
    const std::string path = (dir / "userdata_1").string(), temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    bool ok = fd >= 0 &&
              ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
              ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    ok = ok && dirFd >= 0 && ::fsync(dirFd) == 0;
    if (dirFd >= 0) ::close(dirFd);
    return ok;
}

const fs::path& BareFolder() {
    static const fs::path dir = BenchFolder("bench-bare-write");
    return dir;
}

int round = 0;

// Bytes this process has had written to the disk so far (the kernel's count).
double BytesWritten() {
    std::ifstream io("/proc/self/io");
    std::string name;
    double value = 0;
    while (io >> name >> value)
        if (name == "write_bytes:") return value;
    return 0;
}

// state.range(0): the text's size in MB; state.range(1): the untimed pause after each write.
// written_per_byte: what the commit had written to the disk, for each byte of the text (1 is
// one write of it; the journal folded in while idle is not the commit's).
void BM_PrefStoreSetFlush(benchmark::State& state) {
    platform::PrefStore& store = Store(state.range(0));
    double written = 0, text = 0;
    for (auto _ : state) {
        const std::string& next = TextFor(++round, state.range(0));
        const double before = BytesWritten();
        const auto start = std::chrono::steady_clock::now();
        store.SetString("userdata_1", next);
        if (!store.Flush()) state.SkipWithError("flush failed");
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        written += BytesWritten() - before;
        text += static_cast<double>(next.size());
        usleep(static_cast<useconds_t>(state.range(1)) * 1000);
    }
    state.counters["written_per_byte"] = text > 0 ? written / text : 0;
}

void BM_BareWriteFsyncRename(benchmark::State& state) {
    const fs::path& dir = BareFolder();
    for (auto _ : state) {
        if (!BareWrite(dir, TextFor(++round, state.range(0)))) state.SkipWithError("write failed");
    }
}

// All in one run, one after the other, on the same disk.
BENCHMARK(BM_PrefStoreSetFlush)
    ->Args({2, 0})
    ->Args({21, 0})
    ->Args({21, 1500})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(30)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BareWriteFsyncRename)
    ->Arg(2)
    ->Arg(21)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(30)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
