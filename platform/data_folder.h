#pragma once
// The app's data folder: the platform's per-user app data folder, unless the command line's
// --data-dir names another. Plain C++.
#include <string>

namespace platform {

// The folder, created on first use.
std::string DataFolder();
// Installs the --data-dir folder; empty restores the platform's folder.
void SetDataFolder(const std::string& path);
// The folder that --data-dir installed, empty when the platform's folder is in use.
std::string ChosenDataFolder();
// A file of the data folder.
std::string DataPath(const std::string& name);

}  // namespace platform
