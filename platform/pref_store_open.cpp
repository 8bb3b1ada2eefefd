// Opening the SQLite preference store: the file is made readable by the user alone, set up for
// WAL and read whole. A file that is not a database, or a damaged one, is moved aside and a new
// store begun; one that cannot be opened for another reason is left exactly as it is.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/debug_log.h"
#include "platform/pref_store_sqlite.h"
#include "platform/wal_check.h"

namespace platform {

namespace {

using sqlite::Exec;
using sqlite::Statement;

// Large pages suit the store's typical content, one big JSON text: a commit writes fewer
// frames. SQLite only honours the size before the journal becomes WAL.
constexpr int kPageSize = 64 * 1024;
// The journal's file is cut back to this when a commit begins it again after a checkpoint:
// the store's bound on the journal, so that a file kept between commits is written over.
constexpr int kJournalLimitBytes = 64 * 1024 * 1024;
// How long to wait for another process that holds the database.
constexpr int kBusyTimeoutMs = 1000;

// Reads every row, so that a damaged file shows now; false when the table cannot be read. Texts
// are read straight from the file, without SQLite's copy of a row on the way.
bool ReadAll(sqlite3* db, PrefTexts& values) {
    Statement select(db, "SELECT rowid, key FROM prefs");
    if (!select) return false;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const sqlite3_int64 rowid = sqlite3_column_int64(select.get(), 0);
        const auto* key = static_cast<const char*>(sqlite3_column_blob(select.get(), 1));
        const std::string name(key ? key : "",
                               static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 1)));
        auto text = sqlite::ReadStoredText(db, rowid);
        if (!text) return false;
        values[name] = std::move(text);
    }
    return rc == SQLITE_DONE;
}

// The database and its journal files are the user's alone: made so when new, and tightened
// when an older version left them readable by others. SQLite gives its journal files the
// database file's mode.
void KeepToTheUser(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    for (const char* suffix : {"-wal", "-shm"}) ::chmod((path + suffix).c_str(), 0600);
}

enum class OpenFailure { None, Unreadable, Other };

// Opens the database for reading and writing, sets it up and reads it whole. On failure
// returns null with the reason; nothing in the file is changed before it has been read.
sqlite3* OpenReadWrite(const std::string& path, PrefTexts& values, std::string& reason,
                       OpenFailure& failure) {
    KeepToTheUser(path);
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](std::string why) -> sqlite3* {
        const int code = db ? sqlite3_errcode(db) & 0xff : rc & 0xff;
        failure = code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? OpenFailure::Unreadable
                                                                  : OpenFailure::Other;
        reason = std::move(why);
        sqlite3_close_v2(db);
        return nullptr;
    };
    if (rc != SQLITE_OK) return fail(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    // Until the file has been read, closing the connection must not fold the journal into it
    // (or delete the journal): a file that turns out damaged is kept as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db, "main") == 1) return fail("the file is read-only");
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);

    // Reading the schema first makes a file that is not a database, or one that another
    // process holds, fail here before anything is written to it.
    if (!Exec(db, "SELECT count(*) FROM sqlite_schema")) return fail(sqlite3_errmsg(db));
    Exec(db, ("PRAGMA page_size=" + std::to_string(kPageSize)).c_str());
    if (sqlite::QueryText(db, "PRAGMA journal_mode=WAL") != "wal")
        return fail(sqlite3_errcode(db) != SQLITE_OK ? sqlite3_errmsg(db)
                                                     : "the journal cannot be switched to WAL");
    // The store folds the journal in itself, when idle (see the writer).
    const std::string tuning =
        "PRAGMA synchronous=FULL; PRAGMA wal_autocheckpoint=0; "
        "PRAGMA journal_size_limit=" +
        std::to_string(kJournalLimitBytes) + ";";
    if (!Exec(db, tuning.c_str())) return fail(sqlite3_errmsg(db));
    if (!Exec(
            db,
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)"))
        return fail(sqlite3_errmsg(db));
    if (!ReadAll(db, values)) return fail(sqlite3_errmsg(db));
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return db;
}

// The path as a SQLite URI of a file, with the query that follows it.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

// What can still be read from a file that cannot be opened for writing. A database in WAL mode
// needs its shared-memory file, which a read-only or full folder cannot take: then the file is
// read as it lies, without the journal (which a clean close has folded in).
PrefTexts ReadWhatCan(const std::string& path) {
    for (const char* query : {"mode=ro", "immutable=1"}) {
        PrefTexts values;
        sqlite3* db = nullptr;
        const bool opened =
            sqlite3_open_v2(FileUri(path, query).c_str(), &db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
        if (opened) sqlite3_busy_timeout(db, 100);
        const bool read = opened && ReadAll(db, values);
        sqlite3_close_v2(db);
        if (read) return values;
    }
    return {};
}

std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// Why the folder of path cannot take the store's writes; None when the folder itself could.
PrefStore::Unwritable WhyUnwritable(const std::string& path) {
    // SQLite needs room for its journal and shared-memory files besides the database.
    constexpr unsigned long long kRoomBytes = 1024 * 1024;
    struct statvfs disk {};
    if (::statvfs(FolderOf(path).c_str(), &disk) == 0) {
        if (disk.f_flag & ST_RDONLY) return PrefStore::Unwritable::ReadOnly;
        if (static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < kRoomBytes)
            return PrefStore::Unwritable::Full;
    }
    // Otherwise the reason lies with the file (locked, not a file), which a later save may
    // get past.
    return ::access(FolderOf(path).c_str(), W_OK) != 0 ? PrefStore::Unwritable::Denied
                                                       : PrefStore::Unwritable::None;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Moves the file and its journal files to the first free PATH.unreadable, PATH.unreadable.2,
// ...; returns where the file went, empty when it could not be moved.
std::string MoveAside(const std::string& path) {
    std::string kept = path + ".unreadable";
    for (int n = 2; Exists(kept) || Exists(kept + "-wal"); ++n)
        kept = path + ".unreadable." + std::to_string(n);
    if (std::rename(path.c_str(), kept.c_str()) != 0) return {};
    for (const char* suffix : {"-wal", "-shm"}) {
        if (Exists(path + suffix)) std::rename((path + suffix).c_str(), (kept + suffix).c_str());
    }
    return kept;
}

// A journal that lost commits to damage is copied, with its database, to the first free
// PATH.unreadable...; returns the copy of the journal, empty when it could not be made.
std::string KeepDamagedJournal(const std::string& path) {
    std::string kept = path + ".unreadable";
    for (int n = 2; Exists(kept) || Exists(kept + "-wal"); ++n)
        kept = path + ".unreadable." + std::to_string(n);
    std::error_code error;
    std::filesystem::copy_file(path, kept, error);
    if (!error) std::filesystem::copy_file(path + "-wal", kept + "-wal", error);
    if (error) {
        std::filesystem::remove(kept);
        std::filesystem::remove(kept + "-wal");
        return {};
    }
    for (const std::string& file : {kept, kept + "-wal"}) ::chmod(file.c_str(), 0600);
    return kept + "-wal";
}

}  // namespace

std::unique_ptr<PrefStore> ReadPrefStore(const std::string& path) {
    return UnsavedPrefStore(ReadWhatCan(path));
}

std::unique_ptr<PrefStore> OpenPrefStore(const std::string& path) {
    PrefTexts values;
    std::string reason;
    OpenFailure failure = OpenFailure::None;
    // Opening folds the journal's readable part into the database and drops the rest: a
    // damaged journal is kept first, or the file is only read.
    std::string keptJournal;
    if (JournalLosesCommits(path + "-wal")) {
        keptJournal = KeepDamagedJournal(path);
        if (keptJournal.empty()) {
            values = ReadWhatCan(path);
            core::Log("Prefs: the journal of " + path +
                      " is damaged and cannot be copied aside; the file is only read this run");
            return UnsavedPrefStore(std::move(values), WhyUnwritable(path), FolderOf(path));
        }
        core::Log("Prefs: the journal of " + path + " is damaged; it is kept as " + keptJournal +
                  " and the last state that can be read is opened");
    }
    if (sqlite3* db = OpenReadWrite(path, values, reason, failure))
        return sqlite::MakeStore(path, db, std::move(values), {}, keptJournal);
    if (failure == OpenFailure::Unreadable) {
        if (const std::string kept = MoveAside(path); !kept.empty()) {
            core::Log("Prefs: " + path + " cannot be read (" + reason + "); it is kept as " + kept +
                      " and a new store begins");
            values.clear();
            if (sqlite3* db = OpenReadWrite(path, values, reason, failure))
                return sqlite::MakeStore(path, db, std::move(values), kept);
        }
    }
    values = ReadWhatCan(path);
    core::Log("Prefs: cannot open " + path + " (" + reason + "); " + std::to_string(values.size()) +
              " keys read, changes stay in memory this run and the file is left as it is");
    return UnsavedPrefStore(std::move(values), WhyUnwritable(path), FolderOf(path));
}

}  // namespace platform
