// The SQLite store: one connection in WAL mode with synchronous=FULL, so that every
// committed write survives a crash of the process or of the machine.
#include <sqlite3.h>

#include <mutex>
#include <string_view>
#include <vector>

#include "server/store.h"

namespace reef::server {
namespace {

// The client column of the counts that every client address adds to.
const std::string kEveryClient;

// One prepared statement with positional text and integer parameters.
class Stmt {
public:
    // When prepare fails it leaves stmt_ null, so throwing from here, which skips the destructor,
    // leaks nothing.
    Stmt(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail();
    }
    ~Stmt() { sqlite3_finalize(stmt_); }
    // Parameters are filled from left to right, as SQLite counts them from 1 and index_ is raised
    // before use. The calls must therefore follow the order of the question marks.
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary may be passed.
    Stmt& Bind(std::string_view text) {
        if (sqlite3_bind_text(stmt_, ++index_, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT) != SQLITE_OK)
            Fail();
        return *this;
    }
    Stmt& Bind(std::int64_t value) {
        if (sqlite3_bind_int64(stmt_, ++index_, value) != SQLITE_OK) Fail();
        return *this;
    }
    Stmt& Bind(int value) { return Bind(static_cast<std::int64_t>(value)); }
    Stmt& BindBlob(std::string_view bytes) {
        if (sqlite3_bind_blob64(stmt_, ++index_, bytes.data(), bytes.size(), SQLITE_TRANSIENT) !=
            SQLITE_OK)
            Fail();
        return *this;
    }
    // True while a row is there.
    bool Step() {
        // Stepping a statement that has already returned false starts it over from the beginning,
        // so a write must not be stepped again after that unless repeating it does no harm.
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) Fail();
        return false;
    }
    // Drops the rows it meets. It also serves to finish a statement from which one row has been
    // read.
    void Run() {
        while (Step()) {
        }
    }
    std::string Text(int col) {
        // The text is fetched before its length, because fetching may convert the value and change
        // its size. A NULL column becomes an empty string, and zero bytes inside the text are
        // kept.
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return p ? std::string(p, sqlite3_column_bytes(stmt_, col)) : std::string();
    }
    // The bytes of a column as stored, whether it holds text or a blob.
    std::string Blob(int col) {
        // SQLite returns a null pointer for a blob of no bytes as well, so an empty blob and NULL
        // both come out as an empty string.
        auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, col));
        return p ? std::string(p, sqlite3_column_bytes(stmt_, col)) : std::string();
    }
    std::int64_t Int(int col) { return sqlite3_column_int64(stmt_, col); }
    // The count belongs to the connection, not to this statement: read it right after Run, before
    // another write replaces it.
    int Changes() { return sqlite3_changes(db_); }

private:
    [[noreturn]] void Fail() { throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_)); }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int index_ = 0;
};

// Every public method locks mutex_ for its database work, as the connection is opened without
// SQLite's own locking and the change count and error text are shared by all statements. The mutex
// is not recursive, so public methods must not call one another; shared work goes in a private
// helper such as HasRoomLocked. The lock is declared first in each method, so statements and
// transactions end while it is still held.
class SqliteStore final : public Store {
public:
    explicit SqliteStore(sqlite3* db) : db_(db) {}
    ~SqliteStore() override { sqlite3_close(db_); }

    std::optional<Account> FindAccount(const std::string& email) override {
        std::lock_guard lock(mutex_);
        Stmt s(db_, "SELECT pw_hash, save_time FROM accounts WHERE email = ?");
        s.Bind(email);
        if (!s.Step()) return std::nullopt;
        return Account{s.Text(0), s.Int(1)};
    }

    bool CreateAccount(const std::string& email, const std::string& pwHash,
                       std::int64_t nowMs) override {
        std::lock_guard lock(mutex_);
        Stmt s(db_,
               "INSERT INTO accounts (email, pw_hash, created_ms) VALUES (?, ?, ?) "
               "ON CONFLICT (email) DO NOTHING");
        // For an address already present the insert changes no row, so the result is false and the
        // existing password hash stays. Two requests at once cannot both get true.
        s.Bind(email).Bind(pwHash).Bind(nowMs).Run();
        return s.Changes() == 1;
    }

    LoginFailures FindLoginFailures(const std::string& email, const std::string& client) override {
        std::lock_guard lock(mutex_);
        // Brings at most two rows: the one of this client and the one with an empty client, which
        // holds the count over all clients. Where a row is missing, its fields keep their
        // defaults.
        Stmt s(db_,
               "SELECT client, failures, blocked_until_ms FROM login_failures "
               "WHERE email = ? AND client IN (?, '')");
        s.Bind(email).Bind(client);
        LoginFailures f;
        while (s.Step()) {
            if (s.Text(0).empty()) {
                f.total = static_cast<int>(s.Int(1));
                f.addressBlockedUntilMs = s.Int(2);
            } else {
                f.fromClient = static_cast<int>(s.Int(1));
                f.clientBlockedUntilMs = s.Int(2);
            }
        }
        return f;
    }

    LoginFailures AddLoginFailure(const std::string& email, const std::string& client,
                                  std::int64_t nowMs, std::int64_t forgetBeforeMs,
                                  bool clientOnly) override {
        std::lock_guard lock(mutex_);
        Transaction tx(*this);
        // Old rows of all accounts are dropped before counting, so a failure after a long pause
        // starts again at 1.
        Stmt(db_, "DELETE FROM login_failures WHERE last_ms < ?").Bind(forgetBeforeMs).Run();
        LoginFailures f;
        // The same upsert runs for the client's row and then for the total. With 2 failures from
        // this client and 6 in all, the result is 3 and 7. With clientOnly the total is neither
        // raised nor filled in.
        for (const std::string* who : {&client, &kEveryClient}) {
            if (clientOnly && who == &kEveryClient) break;
            Stmt s(db_,
                   "INSERT INTO login_failures (email, client, failures, last_ms) "
                   "VALUES (?, ?, 1, ?) ON CONFLICT (email, client) DO UPDATE SET "
                   "failures = login_failures.failures + 1, last_ms = excluded.last_ms "
                   "RETURNING failures, blocked_until_ms");
            s.Bind(email).Bind(*who).Bind(nowMs);
            if (s.Step()) {
                (who == &client ? f.fromClient : f.total) = static_cast<int>(s.Int(0));
                (who == &client ? f.clientBlockedUntilMs : f.addressBlockedUntilMs) = s.Int(1);
            }
            // Steps past the returned row, so that the statement is finished before the commit.
            s.Run();
        }
        tx.Commit();
        return f;
    }

    void SetLoginBlock(const std::string& email, const std::string& client,
                       std::int64_t untilMs) override {
        std::lock_guard lock(mutex_);
        // Changes an existing row and makes none, so the failure has to be added first. An empty
        // client sets the block on the row for all clients.
        Stmt(db_, "UPDATE login_failures SET blocked_until_ms = ? WHERE email = ? AND client = ?")
            .Bind(untilMs)
            .Bind(email)
            .Bind(client)
            .Run();
    }

    void ClearLoginFailures(const std::string& email, const std::string& client,
                            bool clientOnly) override {
        std::lock_guard lock(mutex_);
        // The wider form removes this client's row and the total, but leaves the rows of other
        // clients.
        Stmt(db_, clientOnly ? "DELETE FROM login_failures WHERE email = ? AND client = ?"
                             : "DELETE FROM login_failures WHERE email = ? AND client IN (?, '')")
            .Bind(email)
            .Bind(client)
            .Run();
    }

    void SetPasswordHash(const std::string& email, const std::string& pwHash) override {
        std::lock_guard lock(mutex_);
        // An unknown address changes nothing and raises no error.
        Stmt(db_, "UPDATE accounts SET pw_hash = ? WHERE email = ?").Bind(pwHash).Bind(email).Run();
    }

    void RememberClient(const std::string& email, const std::string& client,
                        std::int64_t nowMs) override {
        std::lock_guard lock(mutex_);
        // A client seen before has its time renewed instead of getting a second row.
        Stmt(db_,
             "INSERT INTO known_clients (email, client, last_ms) VALUES (?, ?, ?) "
             "ON CONFLICT (email, client) DO UPDATE SET last_ms = excluded.last_ms")
            .Bind(email)
            .Bind(client)
            .Bind(nowMs)
            .Run();
    }

    bool IsKnownClient(const std::string& email, const std::string& client) override {
        std::lock_guard lock(mutex_);
        Stmt s(db_, "SELECT 1 FROM known_clients WHERE email = ? AND client = ?");
        s.Bind(email).Bind(client);
        return s.Step();
    }

    bool SaveBackup(const std::string& email, const std::string& blob,
                    std::int64_t saveTime) override {
        std::lock_guard lock(mutex_);
        Transaction tx(*this);
        // The update doubles as the check that the account exists. If it does not, the return
        // rolls back and no backup is stored without an owner. The save time and the data change
        // together or not at all.
        Stmt up(db_, "UPDATE accounts SET save_time = ? WHERE email = ?");
        up.Bind(saveTime).Bind(email).Run();
        if (up.Changes() != 1) return false;
        Stmt(db_,
             "INSERT INTO backups (email, data) VALUES (?, ?) "
             "ON CONFLICT (email) DO UPDATE SET data = excluded.data")
            .Bind(email)
            .BindBlob(blob)
            .Run();
        tx.Commit();
        return true;
    }

    std::optional<std::string> LoadBackup(const std::string& email) override {
        std::lock_guard lock(mutex_);
        Stmt s(db_, "SELECT data FROM backups WHERE email = ?");
        s.Bind(email);
        if (!s.Step()) return std::nullopt;
        // An empty backup comes back as an empty string, which differs from nullopt, the answer
        // for no backup.
        return s.Blob(0);
    }

    bool DeleteAccount(const std::string& email) override {
        std::lock_guard lock(mutex_);
        Transaction tx(*this);
        // The account and what hangs on it go in one transaction. Login failures and code requests
        // stay, so deleting an account and making it again does not reset those counts.
        Stmt del(db_, "DELETE FROM accounts WHERE email = ?");
        del.Bind(email).Run();
        // Read here because the deletes that follow overwrite the change count.
        bool existed = del.Changes() == 1;
        Stmt(db_, "DELETE FROM backups WHERE email = ?").Bind(email).Run();
        Stmt(db_, "DELETE FROM codes WHERE email = ?").Bind(email).Run();
        Stmt(db_, "DELETE FROM known_clients WHERE email = ?").Bind(email).Run();
        Stmt(db_, "DELETE FROM older_codes WHERE email = ?").Bind(email).Run();
        tx.Commit();
        return existed;
    }

    bool AddCodeRequest(const std::string& email, std::int64_t nowMs, std::int64_t sinceMs,
                        int max) override {
        std::lock_guard lock(mutex_);
        Transaction tx(*this);
        // Pruning first lets the count below cover just the window. With sinceMs 4000, a request
        // made at 3999 is dropped and one made at 4000 still counts.
        Stmt(db_, "DELETE FROM code_requests WHERE at_ms < ?").Bind(sinceMs).Run();
        Stmt(db_, "DELETE FROM codes WHERE expires_ms <= ?").Bind(nowMs).Run();
        Stmt(db_, "DELETE FROM older_codes WHERE expires_ms <= ?").Bind(nowMs).Run();
        Stmt count(db_, "SELECT COUNT(*) FROM code_requests WHERE email = ?");
        count.Bind(email);
        std::int64_t made = count.Step() ? count.Int(0) : 0;
        count.Run();
        if (made >= max) {
            // Committed on refusal too, so that the pruning is kept.
            tx.Commit();
            return false;
        }
        Stmt(db_, "INSERT INTO code_requests (email, at_ms) VALUES (?, ?)")
            .Bind(email)
            .Bind(nowMs)
            .Run();
        tx.Commit();
        return true;
    }

    void PutCode(const std::string& email, const std::string& hash, std::int64_t expiresMs,
                 int keepOlder) override {
        std::lock_guard lock(mutex_);
        Transaction tx(*this);
        // The current code is copied to the older ones before the upsert below overwrites it. With
        // keepOlder 2, older codes A and B, current C and new D, this leaves B and C as older and
        // D as current, given that they expire in that order.
        Stmt(db_,
             "INSERT OR REPLACE INTO older_codes (email, code_hash, expires_ms) "
             "SELECT email, code_hash, expires_ms FROM codes WHERE email = ?")
            .Bind(email)
            .Run();
        // The numbered parameter ?1 is used twice, so two binds fill all three places. The codes
        // that expire last are the ones kept.
        Stmt(db_,
             "DELETE FROM older_codes WHERE email = ?1 AND code_hash NOT IN (SELECT code_hash "
             "FROM older_codes WHERE email = ?1 ORDER BY expires_ms DESC LIMIT ?2)")
            .Bind(email)
            .Bind(std::int64_t{keepOlder})
            .Run();
        // The count of tries starts at 0 again with each new code.
        Stmt(db_,
             "INSERT INTO codes (email, code_hash, expires_ms, tries) VALUES (?, ?, ?, 0) "
             "ON CONFLICT (email) DO UPDATE SET code_hash = excluded.code_hash, "
             "expires_ms = excluded.expires_ms, tries = 0")
            .Bind(email)
            .Bind(hash)
            .Bind(expiresMs)
            .Run();
        tx.Commit();
    }

    std::optional<StoredCode> FindCode(const std::string& email) override {
        std::lock_guard lock(mutex_);
        Stmt s(db_, "SELECT code_hash, expires_ms, tries FROM codes WHERE email = ?");
        s.Bind(email);
        if (!s.Step()) return std::nullopt;
        // Expiry times and tries are handed over unchecked; judging them is left to the caller.
        // Without a current code the result is nullopt and the older ones are not looked at.
        StoredCode code{s.Text(0), s.Int(1), static_cast<int>(s.Int(2)), {}};
        Stmt older(db_,
                   "SELECT code_hash, expires_ms FROM older_codes WHERE email = ? "
                   "ORDER BY expires_ms DESC");
        older.Bind(email);
        while (older.Step()) code.older.push_back({older.Text(0), older.Int(1)});
        return code;
    }

    int AddCodeTry(const std::string& email) override {
        std::lock_guard lock(mutex_);
        // Raising and reading happen in one statement, so each of two guesses at once sees its own
        // number. The result is 0 when the address has no code.
        Stmt s(db_, "UPDATE codes SET tries = tries + 1 WHERE email = ? RETURNING tries");
        s.Bind(email);
        int tries = s.Step() ? static_cast<int>(s.Int(0)) : 0;
        s.Run();
        return tries;
    }

    bool UseCodeAndSetPassword(const std::string& email, const std::string& codeHash,
                               const std::string& pwHash) override {
        std::lock_guard lock(mutex_);
        Transaction tx(*this);
        Stmt del(db_, "DELETE FROM codes WHERE email = ? AND code_hash = ?");
        del.Bind(email).Bind(codeHash).Run();
        // Deleting the code is what claims it: a second request with the same code finds no row
        // and fails. The code may be the current one or an older one, so both counts are added.
        int used = del.Changes();
        Stmt delOlder(db_, "DELETE FROM older_codes WHERE email = ? AND code_hash = ?");
        delOlder.Bind(email).Bind(codeHash).Run();
        used += delOlder.Changes();
        if (used != 1) return false;
        // Once one code has been used, the others for this address stop working too.
        Stmt(db_, "DELETE FROM codes WHERE email = ?").Bind(email).Run();
        Stmt(db_, "DELETE FROM older_codes WHERE email = ?").Bind(email).Run();
        Stmt up(db_, "UPDATE accounts SET pw_hash = ? WHERE email = ?");
        up.Bind(pwHash).Bind(email).Run();
        // Returning here rolls back, so the code is not used up when there is no account to
        // change.
        if (up.Changes() != 1) return false;
        // The new password clears the failures and blocks from every client, so the owner can log
        // in at once.
        Stmt(db_, "DELETE FROM login_failures WHERE email = ?").Bind(email).Run();
        tx.Commit();
        return true;
    }

    bool MailQueueHasRoom(const std::string& recipient, const std::string& client,
                          const MailQueueRoom& room) override {
        std::lock_guard lock(mutex_);
        return HasRoomLocked(recipient, client, room);
    }

    bool QueueMail(const Mail& mail, const std::string& client, std::int64_t nowMs,
                   const MailQueueRoom& room) override {
        std::lock_guard lock(mutex_);
        Transaction tx(*this);
        // Checked in the same transaction as the insert. An earlier answer from MailQueueHasRoom
        // may be out of date, and two requests must not both take the last place.
        if (!HasRoomLocked(mail.to, client, room)) return false;
        Stmt(db_,
             "INSERT INTO mail_queue (id, recipient, subject, body, client, queued_ms, next_ms) "
             "VALUES (?, ?, ?, ?, ?, ?, ?)")
            .Bind(mail.id)
            .Bind(mail.to)
            .Bind(mail.subject)
            .Bind(mail.body)
            .Bind(client)
            .Bind(nowMs)
            .Bind(nowMs)
            .Run();
        tx.Commit();
        return true;
    }

    // One server uses a SQLite file, and its one mail thread is the only taker, so the
    // mail needs no lock while it is sent.
    bool SendQueuedMail(std::int64_t nowMs,
                        const std::function<MailOutcome(const QueuedMail&)>& send) override {
        // Works in three steps: read a due mail under the lock, send it without the lock, then
        // record the outcome under the lock again. A slow mail server thus holds up no other store
        // call. The row stays until the outcome is known, so a crash while sending leaves the mail
        // queued and it may go out twice.
        QueuedMail q;
        {
            std::lock_guard lock(mutex_);
            Stmt s(db_,
                   "SELECT id, recipient, subject, body, queued_ms, tries FROM mail_queue "
                   "WHERE next_ms <= ? ORDER BY next_ms, id LIMIT 1");
            s.Bind(nowMs);
            if (!s.Step()) return false;
            // The id is the first column read but the last member of Mail.
            q = QueuedMail{Mail{s.Text(1), s.Text(2), s.Text(3), s.Text(0)}, s.Int(4),
                           static_cast<int>(s.Int(5))};
        }
        const MailOutcome outcome = send(q);
        std::lock_guard lock(mutex_);
        // A mail to be kept waits until retryAtMs with one more try counted. Otherwise the row
        // goes, whether the mail was delivered or given up.
        if (outcome.keep)
            Stmt(db_, "UPDATE mail_queue SET tries = tries + 1, next_ms = ? WHERE id = ?")
                .Bind(outcome.retryAtMs)
                .Bind(q.mail.id)
                .Run();
        else
            Stmt(db_, "DELETE FROM mail_queue WHERE id = ?").Bind(q.mail.id).Run();
        // True means that a mail was dealt with, not that it was delivered; false above means that
        // none was due.
        return true;
    }

    bool Ping() override {
        std::lock_guard lock(mutex_);
        try {
            Stmt(db_, "SELECT 1").Run();
            return true;
        } catch (const StoreError&) {
            return false;
        }
    }

private:
    // The caller must hold mutex_. One pass over the queue gives all three counts, as COUNT skips
    // the NULL that CASE yields for rows that do not match.
    bool HasRoomLocked(const std::string& recipient, const std::string& client,
                       const MailQueueRoom& room) {
        Stmt s(db_,
               "SELECT COUNT(*), COUNT(CASE WHEN recipient = ? THEN 1 END), "
               "COUNT(CASE WHEN client = ? THEN 1 END) FROM mail_queue");
        s.Bind(recipient).Bind(client);
        if (!s.Step()) return true;
        const auto count = [&](int i) { return static_cast<std::size_t>(s.Int(i)); };
        // The counts exclude the mail about to be added: with room.all at 100, 99 queued mails
        // leave room and 100 do not. An empty client has no limit of its own.
        return count(0) < room.all && count(1) < room.perRecipient &&
               (client.empty() || count(2) < room.perClient);
    }

    // Rolls back unless committed.
    class Transaction {
    public:
        // IMMEDIATE takes the write lock at once, so what the transaction reads cannot be changed
        // by another connection before it writes.
        explicit Transaction(SqliteStore& s) : s_(s) { s_.Exec("BEGIN IMMEDIATE"); }
        ~Transaction() {
            // Calls SQLite directly because Exec may throw, and throwing from a destructor would
            // end the process. A COMMIT that throws leaves done_ false, so it is rolled back here
            // too.
            if (!done_) sqlite3_exec(s_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        void Commit() {
            s_.Exec("COMMIT");
            done_ = true;
        }

    private:
        SqliteStore& s_;
        bool done_ = false;
    };

    void Exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            // The message is copied before it is freed, as the exception outlives it.
            std::string msg = err ? err : sqlite3_errmsg(db_);
            sqlite3_free(err);
            throw StoreError("sqlite: " + msg);
        }
    }

    std::mutex mutex_;
    sqlite3* db_;
};

// Queues made before mails named the client that asked for them get the column.
bool AddMailClient(sqlite3* db, char** err) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT COUNT(*) FROM pragma_table_info('mail_queue') "
                           "WHERE name = 'client'",
                           -1, &st, nullptr) != SQLITE_OK)
        return false;
    // Adding a column twice is an error in SQLite, so it is looked up first. Mails already queued
    // get an empty client and so count towards no client's limit.
    const bool has = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) > 0;
    sqlite3_finalize(st);
    return has ||
           sqlite3_exec(db, "ALTER TABLE mail_queue ADD COLUMN client TEXT NOT NULL DEFAULT ''",
                        nullptr, nullptr, err) == SQLITE_OK;
}

}  // namespace

std::unique_ptr<Store> OpenSqliteStore(const std::string& path, std::string* error) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands out a handle even when opening fails, and it must be closed after its
    // message is read. It is null when memory ran out, and closing null does nothing.
    if (rc != SQLITE_OK) {
        *error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        return nullptr;
    }
    // A lock held by another connection is waited for up to 10 seconds before a call fails. Set
    // before the setup, which may itself have to wait.
    sqlite3_busy_timeout(db, 10000);
    const std::string setup =
        std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;") + StoreSchema("BLOB");
    char* err = nullptr;
    // A failure inside AddMailClient may leave err null; the connection's own message is used
    // then.
    if (sqlite3_exec(db, setup.c_str(), nullptr, nullptr, &err) != SQLITE_OK ||
        !AddMailClient(db, &err)) {
        *error = "cannot set up " + path + ": " + (err ? err : sqlite3_errmsg(db));
        sqlite3_free(err);
        sqlite3_close(db);
        return nullptr;
    }
    // From here on the store owns the connection and closes it in its destructor.
    return std::make_unique<SqliteStore>(db);
}

}  // namespace reef::server
