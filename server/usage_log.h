#pragma once
#include <mutex>
#include <string>
#include <string_view>

namespace reef::server {

// The file of received usage-log lines, one line each. Line breaks and other control
// characters in a received line become blanks, so one request is always one line.
class UsageLog {
public:
    static constexpr std::size_t kMaxLine = 4096;

    explicit UsageLog(std::string path) : path_(std::move(path)) {}
    ~UsageLog();
    bool Open(std::string* error);
    bool Append(std::string_view line);

private:
    std::string path_;
    std::mutex mutex_;
    int fd_ = -1;
};

}  // namespace reef::server
