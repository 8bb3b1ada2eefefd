#include "platform/debug_log.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool toStderr = false;
    std::function<void(std::string_view)> sink;

    ~LogState() {
        if (file) std::fclose(file);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

void WriteLine(std::FILE* to, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), to);
    std::fputc('\n', to);
    // Flushed line by line so that a crash loses nothing that was logged.
    std::fflush(to);
}

}  // namespace

void Log(std::string_view line) {
    LogState& state = State();
    std::function<void(std::string_view)> sink;
    {
        std::lock_guard lock(state.mutex);
        if (state.file) WriteLine(state.file, line);
        if (state.toStderr) WriteLine(stderr, line);
        sink = state.sink;
    }
    // Outside the lock, so that a sink may log in turn.
    if (sink) sink(line);
}

void SetLogFile(const std::string& path) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file) {
        std::fclose(state.file);
        state.file = nullptr;
    }
    if (path.empty()) return;
    state.file = std::fopen(path.c_str(), "a");
    if (!state.file && state.toStderr) {
        const std::string line = "Log: cannot open the log file " + path;
        WriteLine(stderr, line);
    }
}

void SetLogToStderr(bool on) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.toStderr = on;
}

void SetLogSink(std::function<void(std::string_view)> sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sink = std::move(sink);
}

}  // namespace platform
