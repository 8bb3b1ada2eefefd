#pragma once
// Whether the app runs on the data folder: the app holds a lock file there for as long as it
// runs, and a command that writes the store behind its back asks first.
#include <QLockFile>
#include <memory>

namespace app {

// Taken by the app (window or script driver) for its run; empty when another copy holds it.
std::unique_ptr<QLockFile> MarkAppRunning();
// True while an app runs on the data folder.
bool AppRunsOnStore();

}  // namespace app
