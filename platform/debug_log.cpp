/*
 * Takes each line that core::Log hands to the receiver and passes it to stderr, a file queue and a
 * sink, as far as each is switched on. Receive, on the logging thread, queues a copy for the file;
 * Run, on the single writer thread, swaps out the whole queue and writes it without holding the
 * lock. Opening a file travels through the same queue, so a change of file falls exactly between
 * the lines logged before and after it. The writer starts with the first non-empty path, and the
 * destructor lets it drain the queue before joining it.
 */
#include "platform/debug_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {
namespace {

// Lines waiting for the file beyond this many bytes make the logging thread wait: memory stays
// bounded even when the disk cannot keep up.
constexpr std::size_t kQueueLimitBytes = 8 * 1024 * 1024;

// Line and newline go out in one writev, which may take only part of them; the loop then moves
// parts past what was taken. With "hello" left is 6: if the first call takes 3, parts[0] shrinks
// to "lo", and a second call taking 3 uses up both parts.
void WriteAll(int fd, std::string_view line) {
    const char newline = '\n';
    iovec parts[2] = {{const_cast<char*>(line.data()), line.size()},
                      {const_cast<char*>(&newline), 1}};
    std::size_t left = line.size() + 1;
    int first = 0;
    while (left > 0) {
        const ssize_t n = ::writev(fd, parts + first, 2 - first);
        if (n <= 0) return;  // a full disk loses log lines, never the app
        left -= static_cast<std::size_t>(n);
        std::size_t done = static_cast<std::size_t>(n);
        while (first < 2 && done >= parts[first].iov_len) done -= parts[first++].iov_len;
        if (first < 2) {
            parts[first].iov_base = static_cast<char*>(parts[first].iov_base) + done;
            parts[first].iov_len -= done;
        }
    }
}

// The file side, touched only by the writer thread once it runs.
class LogFile {
public:
    ~LogFile() { Close(); }

    void Open(const std::string& path, std::size_t limit) {
        Close();
        path_ = path;
        limit_ = limit;
        if (path_.empty()) return;
        fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            // Straight to stderr, not through core::Log: this runs on the writer thread, and
            // Receive could wait there for a queue that only this thread empties.
            const std::string line = "Log: cannot open the log file " + path_;
            std::fprintf(stderr, "%s\n", line.c_str());
            return;
        }
        // A file that an older version made readable by others is tightened.
        ::fchmod(fd_, 0600);
        struct stat st {};
        size_ = ::fstat(fd_, &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
    }

    void Write(std::string_view line) {
        if (fd_ < 0) return;
        // The 1 is the newline. With a limit of 100 and 90 bytes in the file, a line of 9 still
        // fits and one of 10 rotates. An empty file is not rotated, so a line longer than the
        // limit is written whole.
        if (size_ > 0 && size_ + line.size() + 1 > limit_) Rotate();
        if (fd_ < 0) return;
        WriteAll(fd_, line);
        size_ += line.size() + 1;
    }

private:
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    void Rotate() {
        Close();
        std::rename(path_.c_str(), (path_ + ".1").c_str());
        Open(path_, limit_);
    }

    std::string path_;
    std::size_t limit_ = kLogFileLimit;
    std::size_t size_ = 0;
    int fd_ = -1;
};

struct Entry {
    enum class Kind { Line, OpenFile } kind = Kind::Line;
    std::string text;  // the line, or the path of the file to open
    std::size_t limit = 0;
};

class LogState {
public:
    ~LogState() {
        // The receiver goes before the stop flag, so that new lines stop coming while the writer
        // drains what is left.
        core::SetLogReceiver(nullptr);
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (writer_.joinable()) writer_.join();
    }

    void Receive(std::string_view line) {
        std::function<void(std::string_view)> sink;
        {
            std::unique_lock lock(mutex_);
            if (toStderr_) {
                std::fwrite(line.data(), 1, line.size(), stderr);
                std::fputc('\n', stderr);
                std::fflush(stderr);
            }
            if (fileWanted_) {
                // The check comes before the push, so one line may carry the queue past the limit.
                // Bytes of the batch being written count until it is done.
                written_.wait(lock, [&] { return queuedBytes_ < kQueueLimitBytes; });
                Push({Entry::Kind::Line, std::string(line), 0});
            }
            sink = sink_;
        }
        // Outside the lock, so that a sink may log in turn.
        if (sink) sink(line);
    }

    void OpenFile(const std::string& path, std::size_t limit) {
        std::lock_guard lock(mutex_);
        fileWanted_ = !path.empty();
        // With no writer there is no file to close. Once it runs, an empty path is queued too and
        // closes the file after the lines before it.
        if (!fileWanted_ && !writer_.joinable()) return;
        if (!writer_.joinable()) writer_ = std::thread([this] { Run(); });
        Push({Entry::Kind::OpenFile, path, limit});
    }

    void SetStderr(bool on) {
        std::lock_guard lock(mutex_);
        toStderr_ = on;
    }

    void SetSink(std::function<void(std::string_view)> sink) {
        std::lock_guard lock(mutex_);
        sink_ = std::move(sink);
    }

    void Flush() {
        std::unique_lock lock(mutex_);
        // Lines pushed after this point do not lengthen the wait. If no file was ever set, both
        // counters are 0 and it returns at once.
        const std::uint64_t target = pushed_;
        written_.wait(lock, [&] { return done_ >= target; });
    }

private:
    // With the lock held.
    void Push(Entry entry) {
        queuedBytes_ += entry.text.size();
        queue_.push_back(std::move(entry));
        ++pushed_;
        wake_.notify_one();
    }

    void Run() {
        LogFile file;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and everything is written
            std::deque<Entry> batch;
            batch.swap(queue_);
            lock.unlock();
            std::size_t bytes = 0;
            for (const Entry& entry : batch) {
                bytes += entry.text.size();
                if (entry.kind == Entry::Kind::OpenFile)
                    file.Open(entry.text, entry.limit);
                else
                    file.Write(entry.text);
            }
            lock.lock();
            queuedBytes_ -= bytes;
            done_ += batch.size();
            written_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;     // the writer: something to write, or stop
    std::condition_variable written_;  // waiters: the writer finished a batch
    std::deque<Entry> queue_;
    std::size_t queuedBytes_ = 0;
    std::uint64_t pushed_ = 0;
    std::uint64_t done_ = 0;
    bool fileWanted_ = false;
    bool toStderr_ = false;
    bool stopping_ = false;
    std::function<void(std::string_view)> sink_;
    std::thread writer_;
};

LogState& State() {
    static LogState state;
    // Set up after state is built, so the receiver finds a complete object.
    static const bool installed = [] {
        core::SetLogReceiver([](std::string_view line) { State().Receive(line); });
        return true;
    }();
    (void)installed;
    return state;
}

}  // namespace

void SetLogFile(const std::string& path, std::size_t limit) { State().OpenFile(path, limit); }

void SetLogToStderr(bool on) { State().SetStderr(on); }

void SetLogSink(std::function<void(std::string_view)> sink) { State().SetSink(std::move(sink)); }

void FlushLog() { State().Flush(); }

}  // namespace platform
