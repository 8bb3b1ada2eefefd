/*
 * Carries out the prefs, export and import commands on a store that the caller has opened, and
 * locked when the command changes it. Values go to stdout or a file and complaints to stderr, so
 * output can be piped. Status 2 means wrong usage and 1 a failure; a change counts as done only
 * after Commit has flushed it.
 */
#include "app/prefs_commands.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>
#include <cstdio>

#include "screens/account/csv_files.h"

namespace app {

namespace {

int Complain(const QString& text, int status = 1) {
    std::fprintf(stderr, "reefledger: %s\n", text.toUtf8().constData());
    return status;
}

// Writes by length, so a value with a zero byte in it comes out whole; the newline added is not
// part of the value.
void Print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

std::optional<std::string> ReadText(const QString& path, QString* reason) {
    return account::ReadUtf8File(path, reason);
}

// Prints its own complaint, so callers only turn the result into a status.
bool Commit(platform::PrefStore& store) {
    if (store.Flush()) return true;
    Complain("the preference store could not write the change (see debug.log)");
    return false;
}

}  // namespace

int PrefsCommand(platform::PrefStore& store, const QStringList& args) {
    // Without arguments this is an empty string, which matches no verb and ends at the usage text.
    const QString verb = args.value(0);
    if (verb == "list" && args.size() == 1) {
        for (const std::string& key : store.Keys()) Print(key);
        return 0;
    }
    if (verb == "get" && args.size() == 2) {
        const std::string key = args[1].toStdString();
        if (!store.HasKey(key)) return Complain("no key " + args[1]);
        Print(store.GetString(key));
        return 0;
    }
    if (verb == "set" && args.size() == 3) {
        std::string value = args[2].toStdString();
        // "set KEY @note.json" stores the text of note.json. A value that itself starts with @ has
        // to come from a file.
        if (args[2].startsWith('@')) {
            QString reason;
            auto text = ReadText(args[2].mid(1), &reason);
            if (!text) return Complain(reason);
            value = std::move(*text);
        }
        store.SetString(args[1].toStdString(), value);
        return Commit(store) ? 0 : 1;
    }
    if (verb == "delete" && args.size() == 2) {
        const std::string key = args[1].toStdString();
        // Deleting a key that isn't there is reported as a failure, and nothing is written.
        if (!store.HasKey(key)) return Complain("no key " + args[1]);
        store.DeleteKey(key);
        return Commit(store) ? 0 : 1;
    }
    // Known verbs with the wrong number of words end here too, such as "get" without a key.
    return Complain("usage: reefledger prefs list | get KEY | set KEY VALUE|@FILE | delete KEY", 2);
}

int ExportCommand(platform::PrefStore& store, const QStringList& args) {
    if (args.size() != 1) return Complain("usage: reefledger export FILE", 2);
    if (!store.HasKey(kSaveRecordKey)) return Complain("there is no save record to export");
    const std::string json = store.GetString(kSaveRecordKey);
    // Written beside and renamed into place, so FILE is whole or untouched.
    QSaveFile file(args[0]);
    // The order matters: commit does the rename, so it runs only after a full write. A short write
    // counts as a failure, and without a commit the temporary file is dropped when file goes out
    // of scope.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(json.data(), static_cast<qint64>(json.size())) !=
            static_cast<qint64>(json.size()) ||
        !file.commit())
        return Complain("cannot write " + args[0] + ": " + file.errorString());
    return 0;
}

int ImportCommand(platform::PrefStore& store, const QStringList& args) {
    if (args.size() != 1) return Complain("usage: reefledger import FILE", 2);
    QString reason;
    const auto text = ReadText(args[0], &reason);
    if (!text) return Complain(reason);
    // The record in the store is replaced only by something it could load again.
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(*text), &error);
    // Valid JSON is not enough: "[1]" parses without an error but is refused because it is an
    // array.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return Complain(args[0] + " is not a save record (a JSON object): " +
                        (error.error != QJsonParseError::NoError ? error.errorString()
                                                                 : QString("not an object")));
    // Stores the text as read rather than the parsed document, so spacing and key order stay as
    // they are in the file.
    store.SetString(kSaveRecordKey, *text);
    return Commit(store) ? 0 : 1;
}

}  // namespace app
