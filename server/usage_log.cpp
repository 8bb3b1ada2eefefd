#include "server/usage_log.h"

#include <fcntl.h>
#include <unistd.h>

namespace reef::server {

UsageLog::~UsageLog() {
    if (fd_ >= 0) ::close(fd_);
}

bool UsageLog::Open(std::string* error) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0640);
    if (fd_ < 0) *error = "cannot open " + path_;
    return fd_ >= 0;
}

bool UsageLog::Append(std::string_view line) {
    std::string out(line.substr(0, kMaxLine));
    for (char& c : out) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) c = ' ';
    }
    out += '\n';
    std::lock_guard lock(mutex_);
    return ::write(fd_, out.data(), out.size()) == static_cast<ssize_t>(out.size());
}

}  // namespace reef::server
