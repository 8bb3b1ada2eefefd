/*
 * Appends cleaned lines to a file and rotates it by size. Open must succeed before the first
 * Append and takes no lock itself; Append holds the mutex over the size check, the rotation and
 * the write.
 */
#include "server/usage_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace reef::server {

UsageLog::~UsageLog() {
    if (fd_ >= 0) ::close(fd_);
}

bool UsageLog::Open(std::string* error) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0640);
    if (fd_ < 0) {
        *error = "cannot open " + path_;
        return false;
    }
    struct stat st {};
    size_ = ::fstat(fd_, &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    return true;
}

bool UsageLog::Rotate() {
    ::close(fd_);
    fd_ = -1;
    const std::string last = path_ + "." + std::to_string(limits_.keptFiles);
    ::unlink(last.c_str());
    // Highest number first, so no file is renamed onto one still to be moved: with keptFiles 3, .2
    // becomes .3, then .1 becomes .2.
    for (int i = limits_.keptFiles - 1; i >= 1; --i) {
        const std::string from = path_ + "." + std::to_string(i);
        const std::string to = path_ + "." + std::to_string(i + 1);
        std::rename(from.c_str(), to.c_str());
    }
    if (limits_.keptFiles > 0)
        std::rename(path_.c_str(), (path_ + ".1").c_str());
    else
        ::unlink(path_.c_str());
    std::string error;
    return Open(&error);
}

bool UsageLog::Append(std::string_view line) {
    std::string out(line.substr(0, kMaxLine));
    for (char& c : out) {
        // Where char is signed, a UTF-8 byte from 0x80 up would be negative and pass for a control
        // character.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) c = ' ';
    }
    out += '\n';
    std::lock_guard lock(mutex_);
    // An empty file takes a line of any size, as rotating would gain no room. At a limit of 100,
    // 90 bytes plus 11 rotates, 90 plus 10 does not.
    if (size_ > 0 && size_ + out.size() > limits_.maxFileBytes && !Rotate()) return false;
    if (fd_ < 0) return false;
    bool ok = ::write(fd_, out.data(), out.size()) == static_cast<ssize_t>(out.size());
    if (ok) size_ += out.size();
    return ok;
}

}  // namespace reef::server
