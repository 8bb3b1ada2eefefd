// The preference store on one SQLite file: a table of key -> text, WAL journal with
// synchronous=FULL, so that a committed flush survives a crash or power loss and a write cut
// short leaves every key with its old or its new text. Commits run on a writer thread of the
// store's own; the texts live in memory, where every reader finds the newest, except long ones
// already durable, which are read from the file when asked for.
#include "platform/pref_store_sqlite.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "platform/debug_log.h"

namespace platform::sqlite {

std::string QueryText(sqlite3* db, const std::string& sql) {
    Statement query(db, sql.c_str());
    if (!query || sqlite3_step(query.get()) != SQLITE_ROW) return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 0));
    return text ? text : "";
}

namespace {

// An open handle on the value of one row.
class ValueBlob {
public:
    ValueBlob(sqlite3* db, sqlite3_int64 rowid) {
        if (sqlite3_blob_open(db, "main", "prefs", "value", rowid, 0, &blob_) != SQLITE_OK) {
            sqlite3_blob_close(blob_);
            blob_ = nullptr;
        }
    }
    ~ValueBlob() { sqlite3_blob_close(blob_); }
    ValueBlob(const ValueBlob&) = delete;
    ValueBlob& operator=(const ValueBlob&) = delete;
    sqlite3_blob* get() const { return blob_; }

private:
    sqlite3_blob* blob_ = nullptr;
};

}  // namespace

// Read straight into the text, so that no copy of the whole value is made on the way.
std::shared_ptr<const std::string> ReadStoredText(sqlite3* db, sqlite3_int64 rowid) {
    const ValueBlob blob(db, rowid);
    if (!blob.get()) return nullptr;
    const int size = sqlite3_blob_bytes(blob.get());
    std::string text;
    text.reserve(static_cast<std::size_t>(size) + kTextSpareBytes);
    text.resize(static_cast<std::size_t>(size));
    if (sqlite3_blob_read(blob.get(), text.data(), size, 0) != SQLITE_OK) return nullptr;
    return std::make_shared<const std::string>(std::move(text));
}

namespace {

// The journal is folded into the database when the store has been idle this long after a
// commit, so that a commit writes its text once; a WAL past kWalLimitBytes is folded right
// after the commit that grew it, so that it stays bounded under a stream of edits.
constexpr auto kIdleCheckpoint = std::chrono::milliseconds(1000);
constexpr std::int64_t kWalLimitBytes = 64 * 1024 * 1024;
// Texts longer than this are written into their row in place (see WriteInPlace).
constexpr std::size_t kWrittenInPlaceBytes = 256 * 1024;
// The most that one call writes into a row in place.
constexpr std::size_t kBlobWriteBytes = 1024 * 1024;
// Page cache beyond a quarter more than the longest text written: SQLite's default of 2 MB.
constexpr std::int64_t kCacheSpareKiB = 2000;

// One key that a flush writes: its text, or its pieces, or neither when it was deleted.
struct Change {
    std::string key;
    std::shared_ptr<const std::string> text;
    std::shared_ptr<const TextPieces> pieces;
};

std::size_t Size(const TextPieces& pieces) {
    std::size_t size = 0;
    for (const auto& piece : pieces) size += piece.text.size();
    return size;
}

// What one flush writes: the keys changed since the last one.
struct Changes {
    bool clearAll = false;
    std::vector<Change> texts;
};

class SqlitePrefStore final : public MapPrefStore {
public:
    SqlitePrefStore(std::string path, sqlite3* db, PrefTexts values, std::string keptFile,
                    std::string keptJournal)
        : MapPrefStore(std::move(values)),
          path_(std::move(path)),
          keptFile_(std::move(keptFile)),
          keptJournal_(std::move(keptJournal)),
          db_(db) {
        pageSize_ = std::stoll("0" + QueryText(db_, "PRAGMA page_size"));
        sqlite3_wal_hook(
            db_,
            [](void* self, sqlite3*, const char*, int frames) {
                static_cast<SqlitePrefStore*>(self)->walFrames_ = frames;
                return SQLITE_OK;
            },
            this);
        writer_ = std::thread([this] { Run(); });
    }

    ~SqlitePrefStore() override {
        // A normal shutdown keeps what was set since the last flush.
        Flush();
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        writer_.join();
        // The last connection to close folds the journal into the database.
        sqlite3_close_v2(db_);
    }

    bool Flush() override { return WaitFor(Request()); }
    void FlushLater() override { Request(); }
    int FailedFlushes() const override { return failed_; }
    std::string KeptFile() const override { return keptFile_; }
    std::string KeptJournal() const override { return keptJournal_; }

    std::string DatabaseSetting(const std::string& name) override {
        std::lock_guard lock(dbMutex_);
        return QueryText(db_, "PRAGMA " + name);
    }

protected:
    std::shared_ptr<const std::string> ReadStored(const std::string& key) const override {
        std::lock_guard lock(dbMutex_);
        Statement find(db_, "SELECT rowid FROM prefs WHERE key = ?1");
        if (!find) return nullptr;
        sqlite3_bind_text(find.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        auto text = sqlite3_step(find.get()) == SQLITE_ROW
                        ? ReadStoredText(db_, sqlite3_column_int64(find.get(), 0))
                        : nullptr;
        if (!text) core::Log("Prefs: the text under " + key + " cannot be read from " + path_);
        return text;
    }

    void Changed(const std::string& key) override { dirty_.insert(key); }
    void ClearedAll() override {
        dirty_.clear();
        clearAll_ = true;
    }

private:
    std::uint64_t Request() {
        std::lock_guard lock(mutex_);
        ++requested_;
        wake_.notify_all();
        return requested_;
    }

    // True when the flush that took the changes of request n made them durable.
    bool WaitFor(std::uint64_t n) {
        std::unique_lock lock(mutex_);
        flushed_.wait(lock, [&] { return completed_ >= n; });
        return durableThrough_ >= n;
    }

    // With mutex_ held: the changes to write, no longer pending.
    Changes TakeChanges() {
        Changes changes;
        changes.clearAll = std::exchange(clearAll_, false);
        for (const std::string& key : dirty_) {
            Change change{key, nullptr, nullptr};
            if (const auto it = values_.find(key); it != values_.end()) change.text = it->second;
            if (const auto it = pieces_.find(key); it != pieces_.end()) change.pieces = it->second;
            changes.texts.push_back(std::move(change));
        }
        dirty_.clear();
        return changes;
    }

    // With mutex_ held: a write that failed leaves its changes pending again. A key set again
    // meanwhile is pending already, with its newer text.
    void KeepPending(const Changes& changes) {
        clearAll_ = clearAll_ || changes.clearAll;
        for (const Change& change : changes.texts) dirty_.insert(change.key);
    }

    void Run() {
        std::unique_lock lock(mutex_);
        bool uncheckpointed = false;  // commits since the journal was last folded in
        for (;;) {
            const auto asked = [&] { return stopping_ || requested_ > started_; };
            if (uncheckpointed && !wake_.wait_for(lock, kIdleCheckpoint, asked)) {
                lock.unlock();
                Checkpoint();
                uncheckpointed = false;
                lock.lock();
                continue;
            }
            wake_.wait(lock, asked);
            if (requested_ == started_) return;  // stopping, with nothing asked
            const std::uint64_t target = requested_;
            started_ = target;
            Changes changes = TakeChanges();
            const bool any = changes.clearAll || !changes.texts.empty();
            lock.unlock();
            const bool ok = !any || Write(changes);
            lock.lock();
            if (!ok) {
                KeepPending(changes);
                ++failed_;
            } else {
                durableThrough_ = target;
                LetGoOfDurableTexts(changes);
            }
            completed_ = target;
            flushed_.notify_all();
            uncheckpointed = uncheckpointed || (ok && any);
            if (uncheckpointed && walFrames_ * pageSize_ > kWalLimitBytes) {
                lock.unlock();
                Checkpoint();
                uncheckpointed = false;
                lock.lock();
            }
        }
    }

    // With mutex_ held, after the changes became durable: a long text that is still the key's
    // newest is read from the file from now on.
    void LetGoOfDurableTexts(const Changes& changes) {
        for (const auto& [key, text, pieces] : changes.texts) {
            if (pieces) {
                const auto it = pieces_.find(key);
                if (it != pieces_.end() && it->second == pieces && Size(*pieces) > kHeldBytes)
                    pieces_.erase(it);
                continue;
            }
            if (!text || text->size() <= kHeldBytes) continue;
            const auto it = values_.find(key);
            if (it != values_.end() && it->second == text) it->second = nullptr;
        }
    }

    // Writes the changes in one transaction, so that they become durable together or not at all.
    bool Write(const Changes& changes) {
        std::lock_guard lock(dbMutex_);
        RoomForPages(changes);
        if (!Exec(db_, "BEGIN IMMEDIATE")) return Fail("begin");
        if (changes.clearAll && !Exec(db_, "DELETE FROM prefs")) return Fail("delete all");
        Statement upsert(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)");
        Statement erase(db_, "DELETE FROM prefs WHERE key = ?1");
        if (!upsert || !erase) return Fail("prepare");
        for (const auto& [key, text, pieces] : changes.texts) {
            const bool written = pieces ? WriteInPlace(upsert.get(), key, *pieces)
                                 : !text ? Step(erase.get(), key)
                                 : text->size() > kWrittenInPlaceBytes
                                     ? WriteInPlace(upsert.get(), key, {core::PieceOf(text)})
                                     : Step(upsert.get(), key, text.get());
            if (!written) return Fail("write");
        }
        if (!Exec(db_, "COMMIT")) return Fail("commit");
        return true;
    }

    // Runs the statement for the key, with the text as its second value when there is one.
    bool Step(sqlite3_stmt* stmt, const std::string& key, const std::string* text = nullptr) {
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (text)
            sqlite3_bind_text64(stmt, 2, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    }

    // A long text is written into its row's pages where they lie: the row is made at the
    // text's length, then the pieces are written into it in order. Neither a joined copy of
    // the text nor SQLite's copy of the whole row is made on the way, which would each fault
    // in fresh memory as long as the text on every save. The bytes are the same; SQLite keeps
    // the value with the storage class of bytes, which every reader of the store takes as it
    // takes a text.
    bool WriteInPlace(sqlite3_stmt* upsert, const std::string& key, const TextPieces& pieces) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_zeroblob64(upsert, 2, Size(pieces));
        const int rc = sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        if (rc != SQLITE_DONE) return false;
        sqlite3_blob* blob = nullptr;
        if (sqlite3_blob_open(db_, "main", "prefs", "value", sqlite3_last_insert_rowid(db_), 1,
                              &blob) != SQLITE_OK) {
            sqlite3_blob_close(blob);
            return false;
        }
        bool ok = true;
        std::size_t offset = 0;
        for (const auto& piece : pieces) {
            for (std::size_t done = 0; ok && done < piece.text.size();) {
                const std::size_t n = std::min(piece.text.size() - done, kBlobWriteBytes);
                ok = sqlite3_blob_write(blob, piece.text.data() + done, static_cast<int>(n),
                                        static_cast<int>(offset)) == SQLITE_OK;
                done += n;
                offset += n;
            }
        }
        return sqlite3_blob_close(blob) == SQLITE_OK && ok;
    }

    // With dbMutex_ held: the page cache is made large enough to hold the longest text written,
    // so that writing it into its pages neither spills them into the journal half-made nor
    // reads them back; the old text's pages, clean once committed, make room for the new.
    void RoomForPages(const Changes& changes) {
        std::size_t longest = 0;
        for (const Change& change : changes.texts)
            longest = std::max(longest, change.pieces ? Size(*change.pieces)
                                        : change.text ? change.text->size()
                                                      : 0);
        const std::int64_t kib = static_cast<std::int64_t>(longest / 1024 * 5 / 4) + kCacheSpareKiB;
        if (kib <= cacheKiB_) return;
        cacheKiB_ = kib;
        Exec(db_, ("PRAGMA cache_size=-" + std::to_string(kib)).c_str());
    }

    void Checkpoint() {
        std::lock_guard lock(dbMutex_);
        if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) ==
            SQLITE_OK)
            walFrames_ = 0;
    }

    // With dbMutex_ held.
    bool Fail(const char* step) {
        core::Log("Prefs: flush of " + path_ + " failed at " + step + ": " + sqlite3_errmsg(db_));
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
        return false;
    }

    const std::string path_;
    const std::string keptFile_;
    const std::string keptJournal_;
    sqlite3* const db_;
    std::int64_t pageSize_ = 0;
    mutable std::mutex dbMutex_;  // the connection: the writer, reads of the file, setting queries
    std::atomic<std::int64_t> walFrames_{0};  // frames in the journal after the last commit
    std::atomic<int> failed_{0};
    std::int64_t cacheKiB_ = 0;  // the page cache's size as last set, in KiB

    // Guarded by mutex_ (MapPrefStore's), with the texts.
    std::set<std::string> dirty_;  // keys set or deleted since the last flush took its changes
    bool clearAll_ = false;
    std::uint64_t requested_ = 0;       // flushes asked for
    std::uint64_t started_ = 0;         // the last request whose changes a write took
    std::uint64_t completed_ = 0;       // requests whose write has ended
    std::uint64_t durableThrough_ = 0;  // requests whose changes are durable
    bool stopping_ = false;
    std::condition_variable wake_;     // the writer: a flush asked for, or stop
    std::condition_variable flushed_;  // waiters: a write ended
    std::thread writer_;
};

}  // namespace

std::unique_ptr<PrefStore> MakeStore(std::string path, sqlite3* db, PrefTexts values,
                                     std::string keptFile, std::string keptJournal) {
    return std::make_unique<SqlitePrefStore>(std::move(path), db, std::move(values),
                                             std::move(keptFile), std::move(keptJournal));
}

}  // namespace platform::sqlite
