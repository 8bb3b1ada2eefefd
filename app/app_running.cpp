#include "app/app_running.h"

#include "platform/data_folder.h"

namespace app {

namespace {

QString LockPath() { return QString::fromStdString(platform::DataPath("app.lock")); }

}  // namespace

std::unique_ptr<QLockFile> MarkAppRunning() {
    auto lock = std::make_unique<QLockFile>(LockPath());
    // A lock left by a copy that died is taken over (QLockFile checks its process).
    if (!lock->tryLock(0)) return nullptr;
    return lock;
}

bool AppRunsOnStore() {
    QLockFile probe(LockPath());
    if (probe.tryLock(0)) {
        probe.unlock();
        return false;
    }
    return probe.error() == QLockFile::LockFailedError;
}

}  // namespace app
