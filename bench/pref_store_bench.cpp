// Set + flush of a 2 MB text in the preference store, against the least a durable write of
// the same bytes can cost: write a new file, fsync it, rename it over the old one, fsync
// the folder. Each iteration is one timed write; the median over the repetitions is the
// figure to read.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/pref_store.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kTextBytes = 2 * 1024 * 1024;

// A folder on the disk the data folder lives on (not a RAM disk, where fsync is free).
fs::path BenchFolder(const char* name) {
    const char* base = std::getenv("REEF_BENCH_DIR");
    fs::path dir = fs::path(base ? base : fs::current_path().string()) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A JSON-like text that changes a little on every write, as the save record does.
std::string Text(int round) {
    std::string text = "{\"round\":" + std::to_string(round) + ",\"list\":[";
    while (text.size() < kTextBytes - 2) text += "{\"strName\":\"Clownfish\",\"nPrice\":25},";
    text.resize(kTextBytes - 2);
    return text + "]}";
}

// The two texts that the writes alternate between.
const std::string& TextFor(int round) {
    static const std::string texts[2] = {Text(0), Text(1)};
    return texts[round % 2];
}

// One store for the whole run, warmed up, so that each repetition times one write into a
// store that already holds the text, as the app's writes do.
platform::PrefStore& Store() {
    static const fs::path dir = BenchFolder("bench-pref-store");
    static const std::unique_ptr<platform::PrefStore> store = [] {
        auto opened = platform::OpenPrefStore((dir / "prefs.sqlite").string());
        for (int round = 0; round < 3; ++round) {
            opened->SetString("userdata_1", TextFor(round));
            opened->Flush();
        }
        return opened;
    }();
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
    static const fs::path dir = [] {
        fs::path made = BenchFolder("bench-bare-write");
        for (int round = 0; round < 3; ++round) BareWrite(made, TextFor(round));
        return made;
    }();
    return dir;
}

int round = 0;

void BM_PrefStoreSetFlush2MB(benchmark::State& state) {
    platform::PrefStore& store = Store();
    for (auto _ : state) {
        store.SetString("userdata_1", TextFor(++round));
        if (!store.Flush()) state.SkipWithError("flush failed");
    }
}

void BM_BareWriteFsyncRename2MB(benchmark::State& state) {
    const fs::path& dir = BareFolder();
    for (auto _ : state) {
        if (!BareWrite(dir, TextFor(++round))) state.SkipWithError("write failed");
    }
}

// Both in one run, one after the other, on the same disk.
BENCHMARK(BM_PrefStoreSetFlush2MB)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(60)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BareWriteFsyncRename2MB)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(60)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
