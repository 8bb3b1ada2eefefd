/*
 * Sorts the command line into an AppOptions, or stops at the first usage error with one line of
 * text for the caller to print. One pass fills the option fields and gathers the plain words; the
 * first word then picks the mode and the rest are left for the command to check. Without a
 * command, the script and headless fields decide between the window and a script run.
 */
#include "app/app_options.h"

namespace app {

const char* const kUsage =
    "usage: reefledger [--data-dir DIR] [--server HOST] [--ca-file PATH]\n"
    "       reefledger --headless --script FILE [--data-dir DIR] [--server HOST] [--ca-file PATH]\n"
    "       reefledger prefs list | get KEY | set KEY VALUE|@FILE | delete KEY [--data-dir DIR]\n"
    "       reefledger export FILE [--data-dir DIR]\n"
    "       reefledger import FILE [--data-dir DIR]\n"
    "       reefledger remind [--data-dir DIR]\n"
    "       reefledger export-csv DIR [--data-dir DIR]\n"
    "       reefledger import-csv FILE [--data-dir DIR]\n"
    "       reefledger --version\n";

std::optional<AppOptions> ParseOptions(const QStringList& args, std::string* error) {
    AppOptions options;
    QStringList words;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        auto value = [&](std::string* into) {
            // Takes the next argument as it stands, even one with dashes, and moves i past it:
            // after "--data-dir --headless" the folder is "--headless" and headless stays false.
            if (i + 1 >= args.size()) {
                *error = arg.toStdString() + " needs a value";
                return false;
            }
            *into = args[++i].toStdString();
            return true;
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--script") {
            if (!value(&options.script)) return std::nullopt;
        } else if (arg == "--data-dir") {
            if (!value(&options.dataDir)) return std::nullopt;
        } else if (arg == "--server") {
            if (!value(&options.server)) return std::nullopt;
        } else if (arg == "--ca-file") {
            if (!value(&options.caFile)) return std::nullopt;
        } else if (arg.startsWith("--") && words.isEmpty()) {
            *error = "unknown option " + arg.toStdString();
            return std::nullopt;
        } else {
            // After the first word an unknown "--x" lands here too, so "prefs set KEY --x" keeps
            // "--x" as the value. The options named above are still picked out from among a
            // command's words.
            words.append(arg);
        }
    }
    if (!words.isEmpty()) {
        const QString command = words.takeFirst();
        if (command == "prefs") {
            options.mode = AppOptions::Mode::Prefs;
        } else if (command == "export") {
            options.mode = AppOptions::Mode::Export;
        } else if (command == "import") {
            options.mode = AppOptions::Mode::Import;
        } else if (command == "remind") {
            // Extra words are refused here because RunApp hands this command the data folder but
            // not commandArgs.
            if (!words.isEmpty()) {
                *error = "remind takes no arguments but --data-dir";
                return std::nullopt;
            }
            options.mode = AppOptions::Mode::Remind;
        } else if (command == "export-csv") {
            options.mode = AppOptions::Mode::ExportCsv;
        } else if (command == "import-csv") {
            options.mode = AppOptions::Mode::ImportCsv;
        } else {
            *error = "unknown command " + command.toStdString();
            return std::nullopt;
        }
        options.commandArgs = words;
        return options;
    }
    // Script and headless come together or not at all; an empty script name counts as none given.
    if (!options.script.empty()) {
        if (!options.headless) {
            *error = "--script runs headless: add --headless";
            return std::nullopt;
        }
        options.mode = AppOptions::Mode::Script;
    } else if (options.headless) {
        *error = "--headless needs --script FILE";
        return std::nullopt;
    }
    return options;
}

}  // namespace app
