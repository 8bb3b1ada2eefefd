/*
 * Resolves the folder for the app's files: the path given to SetDataFolder, or Qt's standard
 * location while that is empty. The choice is read at each call, so a later SetDataFolder affects
 * only paths requested afterwards.
 */
#include "platform/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <mutex>

namespace platform {
namespace {

std::mutex folderMutex;
std::string& Chosen() {
    static std::string chosen;
    return chosen;
}

std::string PlatformFolder() {
    // Without an application name Qt's app data folder is the shared data folder itself.
    if (QCoreApplication::applicationName().isEmpty()) {
        return (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                "/reefledger")
            .toStdString();
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
}

}  // namespace

std::string DataFolder() {
    std::lock_guard lock(folderMutex);
    const std::string folder = Chosen().empty() ? PlatformFolder() : Chosen();
    QDir().mkpath(QString::fromStdString(folder));
    return folder;
}

void SetDataFolder(const std::string& path) {
    std::lock_guard lock(folderMutex);
    Chosen() = path;
}

// Unlike DataFolder, this stays empty when nothing was chosen and creates no folder.
std::string ChosenDataFolder() {
    std::lock_guard lock(folderMutex);
    return Chosen();
}

// Takes no lock itself, since DataFolder locks the non-recursive mutex.
std::string DataPath(const std::string& name) { return DataFolder() + "/" + name; }

}  // namespace platform
