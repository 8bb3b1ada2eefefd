#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace reef::server {

// How much of the disk the usage log may take: the file is rotated at `maxFileBytes`
// into PATH.1, PATH.2, ... and only `keptFiles` old files are kept.
struct UsageLimits {
    std::uint64_t maxFileBytes = 64u * 1024u * 1024u;
    int keptFiles = 2;
    // Lines taken from one client address: `burst` at once, then `perSecond`.
    double perSecond = 1.0;
    double burst = 30.0;
};

// The file of received usage-log lines, one line each. Line breaks and other control
// characters in a received line become blanks, so one request is always one line.
class UsageLog {
public:
    static constexpr std::size_t kMaxLine = 4096;

    UsageLog(std::string path, UsageLimits limits) : path_(std::move(path)), limits_(limits) {}
    ~UsageLog();
    bool Open(std::string* error);
    bool Append(std::string_view line);

private:
    bool Rotate();

    std::string path_;
    UsageLimits limits_;
    std::mutex mutex_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace reef::server
