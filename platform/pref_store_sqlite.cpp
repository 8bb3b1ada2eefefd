// The preference store on one SQLite file: a table of key -> text, WAL journal with
// synchronous=FULL, so that a committed flush survives a crash or power loss and a write cut
// short leaves every key with its old or its new text.
#include <sqlite3.h>

#include <map>
#include <set>
#include <string>

#include "platform/debug_log.h"
#include "platform/pref_store_map.h"

namespace platform {

namespace {

// Large pages suit the store's typical content, one big JSON text: a commit writes fewer
// frames. SQLite only honours the size before the journal becomes WAL.
constexpr int kPageSize = 64 * 1024;
constexpr int kCheckpointBytes = 8 * 1024 * 1024;
constexpr int kJournalLimitBytes = 16 * 1024 * 1024;
// How long to wait for another process that holds the database.
constexpr int kBusyTimeoutMs = 1000;

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    return text ? std::string(text, sqlite3_column_bytes(stmt, column)) : std::string();
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Reads every row; false when the table cannot be read.
bool ReadAll(sqlite3* db, std::map<std::string, std::string>& values) {
    Statement select(db, "SELECT key, value FROM prefs");
    if (!select) return false;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        values[ColumnText(select.get(), 0)] = ColumnText(select.get(), 1);
    }
    return rc == SQLITE_DONE;
}

class SqlitePrefStore final : public MapPrefStore {
public:
    SqlitePrefStore(std::string path, sqlite3* db, std::map<std::string, std::string> values)
        : MapPrefStore(std::move(values)), path_(std::move(path)), db_(db) {}

    ~SqlitePrefStore() override {
        // A normal shutdown keeps what was set since the last flush.
        if (clearAll_ || !dirty_.empty()) Flush();
        sqlite3_close_v2(db_);
    }

    void SetString(const std::string& key, const std::string& value) override {
        values_[key] = value;
        dirty_.insert(key);
    }

    void DeleteKey(const std::string& key) override {
        values_.erase(key);
        dirty_.insert(key);
    }

    void DeleteAll() override {
        values_.clear();
        dirty_.clear();
        clearAll_ = true;
    }

    // Writes every change since the last flush in one transaction, so that the changes
    // become durable together or not at all. On failure they stay pending for the next one.
    bool Flush() override {
        if (!clearAll_ && dirty_.empty()) return true;
        if (!Exec(db_, "BEGIN IMMEDIATE")) return Fail("begin");
        if (clearAll_ && !Exec(db_, "DELETE FROM prefs")) return Fail("delete all");
        Statement upsert(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)");
        Statement erase(db_, "DELETE FROM prefs WHERE key = ?1");
        if (!upsert || !erase) return Fail("prepare");
        for (const std::string& key : dirty_) {
            const auto it = values_.find(key);
            sqlite3_stmt* stmt = it == values_.end() ? erase.get() : upsert.get();
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (it != values_.end()) {
                sqlite3_bind_text(stmt, 2, it->second.data(), static_cast<int>(it->second.size()),
                                  SQLITE_STATIC);
            }
            const int rc = sqlite3_step(stmt);
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            if (rc != SQLITE_DONE) return Fail("write");
        }
        if (!Exec(db_, "COMMIT")) return Fail("commit");
        dirty_.clear();
        clearAll_ = false;
        return true;
    }

private:
    bool Fail(const char* step) {
        Log("Prefs: flush of " + path_ + " failed at " + step + ": " + sqlite3_errmsg(db_));
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
        return false;
    }

    std::string path_;
    sqlite3* db_;
    std::set<std::string> dirty_;  // keys set or deleted since the last flush
    bool clearAll_ = false;
};

// Opens the database for reading and writing, sets it up and reads it whole. On failure
// returns null with the reason; nothing in the file is changed before it has been read.
sqlite3* OpenReadWrite(const std::string& path, std::map<std::string, std::string>& values,
                       std::string& reason) {
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](std::string why) -> sqlite3* {
        reason = std::move(why);
        sqlite3_close_v2(db);
        return nullptr;
    };
    if (rc != SQLITE_OK) return fail(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    if (sqlite3_db_readonly(db, "main") == 1) return fail("the file is read-only");
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);

    // Reading the schema first makes a file that is not a database, or one that another
    // process holds, fail here before anything is written to it.
    if (!Exec(db, "SELECT count(*) FROM sqlite_schema")) return fail(sqlite3_errmsg(db));
    Exec(db, ("PRAGMA page_size=" + std::to_string(kPageSize)).c_str());
    {
        Statement mode(db, "PRAGMA journal_mode=WAL");
        if (!mode || sqlite3_step(mode.get()) != SQLITE_ROW) return fail(sqlite3_errmsg(db));
        if (ColumnText(mode.get(), 0) != "wal")
            return fail("the journal cannot be switched to WAL");
    }
    int pageSize = kPageSize;
    {
        Statement size(db, "PRAGMA page_size");
        if (size && sqlite3_step(size.get()) == SQLITE_ROW)
            pageSize = sqlite3_column_int(size.get(), 0);
    }
    const std::string tuning =
        "PRAGMA synchronous=FULL; PRAGMA wal_autocheckpoint=" +
        std::to_string(kCheckpointBytes / (pageSize > 0 ? pageSize : kPageSize)) +
        "; PRAGMA journal_size_limit=" + std::to_string(kJournalLimitBytes) + ";";
    if (!Exec(db, tuning.c_str())) return fail(sqlite3_errmsg(db));
    if (!Exec(
            db,
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)"))
        return fail(sqlite3_errmsg(db));
    if (!ReadAll(db, values)) return fail(sqlite3_errmsg(db));
    return db;
}

// What can still be read from a file that cannot be opened for writing.
std::map<std::string, std::string> ReadWhatCan(const std::string& path) {
    std::map<std::string, std::string> values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 100);
        if (!ReadAll(db, values)) values.clear();
    }
    sqlite3_close_v2(db);
    return values;
}

}  // namespace

std::unique_ptr<PrefStore> OpenPrefStore(const std::string& path) {
    std::map<std::string, std::string> values;
    std::string reason;
    if (sqlite3* db = OpenReadWrite(path, values, reason)) {
        return std::make_unique<SqlitePrefStore>(path, db, std::move(values));
    }
    values = ReadWhatCan(path);
    Log("Prefs: cannot open " + path + " (" + reason + "); " + std::to_string(values.size()) +
        " keys read, changes stay in memory this run and the file is left as it is");
    return UnsavedPrefStore(std::move(values));
}

}  // namespace platform
