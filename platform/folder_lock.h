#pragma once
// One writer per data folder: an advisory lock on a file of the folder, held while the object
// lives; the file holds the holder's process id meanwhile, and is empty otherwise. The system lets
// it go with the process, so an app that crashed never leaves it behind. The app's window, the
// script driver and the commands that change the store take it; the commands that only read the
// store do not. Plain C++.
#include <memory>
#include <string>

namespace platform {

class FolderLock {
public:
    enum class State {
        Held,     // this process holds it
        Busy,     // another process holds it
        Without,  // the folder cannot take the lock file (read-only): nothing can write there
    };

    // Takes the lock of folder without waiting.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    // False only when another process holds the lock.
    bool Usable() const { return state_ != State::Busy; }

    // The lock file's name in the data folder.
    static constexpr const char* kFileName = "app.lock";

private:
    // Makes the lock file hold text; false when it cannot be written.
    bool SetText(const std::string& text);

    int fd_ = -1;
    State state_ = State::Without;
};

}  // namespace platform
