#pragma once
// The parts of the SQLite preference store that opening it and running it share.
#include <sqlite3.h>

#include <memory>
#include <string>

#include "platform/pref_store_map.h"

namespace platform::sqlite {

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

inline bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The first column of the first row of a query, as text; empty when there is none.
std::string QueryText(sqlite3* db, const std::string& sql);

// Bytes kept free after each text read from the database, so that a parser that reads a little
// past the end of its input (simdjson) can take the text as it is.
inline constexpr std::size_t kTextSpareBytes = 64;

// A text longer than this that a flush made durable is let go from memory; later reads read
// the file. A heavy user's save record need not stay in memory beside its records.
inline constexpr std::size_t kHeldBytes = 1024 * 1024;
// The value of a row, read straight into a text of its own; null when it cannot be read.
std::shared_ptr<const std::string> ReadStoredText(sqlite3* db, sqlite3_int64 rowid);

// The store on an open, set-up database, holding the texts read from it; it owns db from now on.
// keptFile and keptJournal say where a damaged file or journal was kept when it was opened.
std::unique_ptr<PrefStore> MakeStore(std::string path, sqlite3* db, PrefTexts values,
                                     std::string keptFile, std::string keptJournal = {});

}  // namespace platform::sqlite
