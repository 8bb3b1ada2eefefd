#pragma once
// The reefledger command line.
#include <QStringList>
#include <optional>
#include <string>

namespace app {

struct AppOptions {
    enum class Mode { Window, Script, Prefs, Export, Import, ExportCsv, ImportCsv, Remind };
    Mode mode = Mode::Window;
    bool headless = false;
    std::string script;       // --script FILE
    std::string dataDir;      // --data-dir DIR; empty: the platform's data folder
    std::string server;       // --server HOST
    std::string caFile;       // --ca-file PATH
    QStringList commandArgs;  // the words after the command
};

// Reads the arguments after the program name. On a usage error returns nothing and sets error.
std::optional<AppOptions> ParseOptions(const QStringList& args, std::string* error);

extern const char* const kUsage;

}  // namespace app
