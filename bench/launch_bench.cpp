// Headless launch to the end of the first frame, on an empty preference store: the time from
// starting the reefledger process until the driver answers the command after "launch" (the
// scene is built, the panels shown at launch woke, and the first frame ran), and the peak RSS
// of the whole run. Beside this build, an earlier one when REEF_BASELINE_APP names its binary,
// and a third when REEF_COMPARE_APP names one (this build before a change, say); run with
// --benchmark_enable_random_interleaving=true to read them side by side. Medians and p90.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The binary of argument 0 (this build), 1 (REEF_BASELINE_APP) or 2 (REEF_COMPARE_APP).
const char* AppOf(std::int64_t which) {
    if (which == 1) return std::getenv("REEF_BASELINE_APP");
    if (which == 2) return std::getenv("REEF_COMPARE_APP");
    return REEF_APP_BIN;
}

// The value below which 90 % of the repetitions fall (nearest rank).
double P90(const std::vector<double>& values) {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    if (sorted.empty()) return 0;
    const auto rank = static_cast<std::size_t>(std::ceil(0.9 * static_cast<double>(sorted.size())));
    return sorted[std::max<std::size_t>(rank, 1) - 1];
}

void BM_HeadlessLaunchToFirstFrame(benchmark::State& state) {
    const char* app = AppOf(state.range(0));
    char pattern[] = "/tmp/reef-launch-bench.XXXXXX";
    const fs::path work = mkdtemp(pattern);
    const fs::path script = work / "launch.txt";
    std::ofstream(script) << "launch\nprefs after-first-frame\n";
    int run = 0;
    double peakKiB = 0;
    for (auto _ : state) {
        // A fresh data folder each time: the store is empty.
        const fs::path data = work / ("data-" + std::to_string(run++));
        fs::create_directories(data);
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("pipe failed");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            dup2(out[1], STDOUT_FILENO);
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDERR_FILENO);
            close(out[0]);
            execl(app, app, "--headless", "--script", script.c_str(), "--data-dir", data.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        // The first line on stdout comes right after the first frame.
        char c = 0;
        bool answered = false;
        while (read(out[0], &c, 1) == 1) {
            if (c == '\n') {
                answered = true;
                break;
            }
        }
        const auto end = std::chrono::steady_clock::now();
        close(out[0]);
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        peakKiB = std::max(peakKiB, static_cast<double>(usage.ru_maxrss));
        if (!answered || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the driver did not answer after launch");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    fs::remove_all(work);
    state.counters["peak_rss_MB"] = peakKiB / 1024;
}

}  // namespace

int main(int argc, char** argv) {
    // Argument: 0 this build, 1 the earlier build, 2 the build to compare; those named only.
    auto* launch = benchmark::RegisterBenchmark("BM_HeadlessLaunchToFirstFrame",
                                                BM_HeadlessLaunchToFirstFrame);
    for (std::int64_t which = 0; which <= 2; ++which)
        if (AppOf(which)) launch->Arg(which);
    launch->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(21)
        ->ComputeStatistics("p90", P90)
        ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
