#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace platform {

bool FolderLock::SetText(const std::string& text) {
    return ::ftruncate(fd_, 0) == 0 &&
           ::pwrite(fd_, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

FolderLock::FolderLock(const std::string& folder) {
    const std::string path = folder + "/" + kFileName;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A read-only folder may still hold the file that an earlier run made; a lock on it keeps
    // a second copy from telling the user that it can save there.
    if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        state_ = State::Held;
        // The holder's process id, for whoever looks; emptied when the lock is let go. A
        // read-only lock file still locks, without the id.
        SetText(std::to_string(::getpid()) + "\n");
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::Busy : State::Without;
    ::close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ < 0) return;
    SetText({});
    ::close(fd_);
}

}  // namespace platform
