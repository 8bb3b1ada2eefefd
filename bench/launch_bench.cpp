// Headless launch to the end of the first frame, on an empty preference store: the time from
// starting the reefledger process until the driver answers the command after "launch" (the
// scene is built, the panels shown at launch woke, and the first frame ran).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

void BM_HeadlessLaunchToFirstFrame(benchmark::State& state) {
    char pattern[] = "/tmp/reef-launch-bench.XXXXXX";
    const fs::path work = mkdtemp(pattern);
    const fs::path script = work / "launch.txt";
    std::ofstream(script) << "launch\nprefs after-first-frame\n";
    int run = 0;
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
            execl(REEF_APP_BIN, REEF_APP_BIN, "--headless", "--script", script.c_str(),
                  "--data-dir", data.c_str(), static_cast<char*>(nullptr));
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
        waitpid(child, &status, 0);
        if (!answered || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the driver did not answer after launch");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    fs::remove_all(work);
}

BENCHMARK(BM_HeadlessLaunchToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(21)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
