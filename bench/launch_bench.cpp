// Headless launch to the end of the first frame, on an empty preference store: the time from
// starting the reefledger process until the driver answers the command after "launch" (the
// scene is built, the panels shown at launch woke, and the first frame ran), and the peak RSS
// of the whole run. Beside this build, an earlier one when REEF_BASELINE_APP names its binary;
// run with --benchmark_enable_random_interleaving=true to read the two side by side.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

void BM_HeadlessLaunchToFirstFrame(benchmark::State& state) {
    const char* app = REEF_APP_BIN;
    if (state.range(0)) {
        app = std::getenv("REEF_BASELINE_APP");
        if (!app) {
            state.SkipWithError("REEF_BASELINE_APP names no earlier build");
            return;
        }
    }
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

// Argument: 0 this build, 1 the earlier build.
BENCHMARK(BM_HeadlessLaunchToFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(21)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
