// The PostgreSQL store: a small pool of libpq connections, every statement sent with
// PQexecParams so that values never become part of the SQL text.
#include <libpq-fe.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "server/pg_deadline.h"
#include "server/store.h"

namespace reef::server {
namespace {

// Caps open_, which counts idle and borrowed connections and those still being opened. With eight
// in use, a ninth caller waits in Acquire until one is released or dropped.
constexpr std::size_t kPoolSize = 8;
// While no host takes writes (a failover under way), a request waits this long for one
// before it fails; a health check does not wait.
constexpr auto kPrimaryWait = std::chrono::seconds(3);
// Spaces the attempts in Acquire; a connect that is refused at once would otherwise make the retry
// loop spin.
constexpr auto kReconnectPause = std::chrono::milliseconds(100);

// Databases made when backups were kept as text get the column turned into bytes.
const char* const kBackupsAsBytes = R"sql(
DO $$
BEGIN
  IF (SELECT data_type FROM information_schema.columns
      WHERE table_schema = current_schema() AND table_name = 'backups'
        AND column_name = 'data') = 'text' THEN
    ALTER TABLE backups ALTER COLUMN data TYPE BYTEA USING convert_to(data, 'UTF8');
  END IF;
END $$;
)sql";

// Queues made before mails named the client that asked for them get the column.
const char* const kMailClient =
    "ALTER TABLE mail_queue ADD COLUMN IF NOT EXISTS client TEXT NOT NULL DEFAULT '';";

// Room in the mail queue for a mail to $1 asked for by $2 (empty: no client's share): fewer
// than $3 mails in all, $4 to the recipient and $5 from the client.
const char* const kMailRoom =
    "(SELECT COUNT(*) FROM mail_queue) < $3 "
    "AND (SELECT COUNT(*) FROM mail_queue WHERE recipient = $1) < $4 "
    "AND ($2::text = '' OR (SELECT COUNT(*) FROM mail_queue WHERE client = $2) < $5)";

// A failed statement, with the SQLSTATE that says why.
class PgError : public StoreError {
public:
    PgError(const std::string& what, std::string sqlstate)
        : StoreError(what), sqlstate_(std::move(sqlstate)) {}
    const std::string& SqlState() const { return sqlstate_; }

private:
    // Empty when the result carries no SQLSTATE, as for errors that libpq raises itself; With then
    // relies on PQstatus to notice a lost connection.
    std::string sqlstate_;
};

// Whether an error says that the connection's server can no longer take writes: it went
// away, is shutting down, or is now a read-only standby after a failover.
bool ServerGone(const std::string& sqlstate) {
    // rfind at position 0 tests for a prefix: 08006 (connection failure) and 57P01 (administrator
    // shutdown) match by class, 25006 (read-only transaction) as a whole. A 23505 (unique
    // violation) matches none of them, so the pool is kept.
    return sqlstate.rfind("08", 0) == 0 || sqlstate.rfind("57P", 0) == 0 || sqlstate == "25006";
}

// The result of one statement; throws on a failed one. Parameters are text unless
// their bit is set in `binaryParams` (raw bytes, sent with their length); the result is
// text, or raw bytes with `binaryResult`.
class Result {
public:
    // Waits at most the default statement deadline, five seconds. params[0] is $1, so bit 0 of
    // binaryParams stands for $1 and 0b10 marks $2.
    Result(PGconn* conn, const char* sql, std::vector<std::string> params,
           unsigned binaryParams = 0, bool binaryResult = false) {
        std::vector<const char*> values;
        std::vector<int> lengths;
        std::vector<int> formats;
        for (std::size_t i = 0; i < params.size(); ++i) {
            // Points into params, which must stay unchanged until ExecWithin returns. libpq uses
            // the length only for binary values; a text value ends at its first zero byte.
            values.push_back(params[i].c_str());
            lengths.push_back(static_cast<int>(params[i].size()));
            formats.push_back((binaryParams >> i) & 1u);
        }
        res_ = ExecWithin(conn, sql, static_cast<int>(values.size()), values.data(), lengths.data(),
                          formats.data(), binaryResult ? 1 : 0, PgDeadlines{}.statement);
        // A plain StoreError, with no SQLSTATE: the timeout has already broken the connection, and
        // With drops it because of that status.
        if (!res_) throw StoreError("postgresql: no answer in time");
        auto status = PQresultStatus(res_);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            // Message and SQLSTATE live inside res_, so both are copied before PQclear. The
            // destructor does not run for a constructor that throws, hence the result is freed by
            // hand.
            std::string msg = PQresultErrorMessage(res_);
            const char* state = PQresultErrorField(res_, PG_DIAG_SQLSTATE);
            std::string sqlstate = state ? state : "";
            PQclear(res_);
            throw PgError("postgresql: " + msg, std::move(sqlstate));
        }
    }
    ~Result() { PQclear(res_); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    int Rows() const { return PQntuples(res_); }
    // PQcmdTuples gives text, empty for commands such as BEGIN, which atoi turns into 0. A row
    // skipped by ON CONFLICT DO NOTHING is not counted.
    int Changes() const { return std::atoi(PQcmdTuples(res_)); }
    std::string Text(int row, int col) const { return PQgetvalue(res_, row, col); }
    // Takes the length from libpq, because raw bytes may hold zeros, at which Text would stop. A
    // BYTEA column needs binaryResult; otherwise it arrives in escaped text form.
    std::string Bytes(int row, int col) const {
        return std::string(PQgetvalue(res_, row, col),
                           static_cast<std::size_t>(PQgetlength(res_, row, col)));
    }
    // Parses the text form, so it does not suit a binary result. A NULL arrives as an empty
    // string, on which stoll throws std::invalid_argument.
    std::int64_t Int(int row, int col) const { return std::stoll(PQgetvalue(res_, row, col)); }

private:
    PGresult* res_ = nullptr;
};

std::string Num(std::int64_t v) { return std::to_string(v); }

// Fills $1 to $5 in the order in which kMailRoom numbers them. A statement that embeds that
// condition numbers its own values from $6, as QueueMail does.
std::vector<std::string> RoomParams(const std::string& recipient, const std::string& client,
                                    const MailQueueRoom& room) {
    return {recipient, client, Num(static_cast<std::int64_t>(room.all)),
            Num(static_cast<std::int64_t>(room.perRecipient)),
            Num(static_cast<std::int64_t>(room.perClient))};
}

// The store's operations borrow a connection through With or InTransaction and give it back at the
// end, so several threads can work at once, each on its own connection. mutex_ guards idle_ and
// open_ and is not held while connecting or running a statement.
class PostgresStore final : public Store {
public:
    explicit PostgresStore(std::string url) : url_(std::move(url)) {}
    // Closes only the pooled connections, so no operation may still be running on a borrowed one.
    ~PostgresStore() override {
        for (PGconn* c : idle_) PQfinish(c);
    }

    // Opens the first connection and the tables.
    bool Init(std::string* error) {
        PGconn* c = Connect(error);
        if (!c) return false;
        const std::string schema = StoreSchema("BYTEA") + kBackupsAsBytes + kMailClient;
        // PQexec accepts several statements in one string, which PQexecParams does not, and stops
        // at the first failure, so the one result speaks for all. The schema goes first because
        // kMailClient alters a table that must exist by then.
        PGresult* r = PQexec(c, schema.c_str());
        bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok) *error = std::string("postgresql: ") + PQresultErrorMessage(r);
        PQclear(r);
        if (!ok) {
            PQfinish(c);
            return false;
        }
        idle_.push_back(c);
        // Written without the lock, since OpenPostgresStore has not yet handed the store to
        // anyone.
        open_ = 1;
        return true;
    }

    std::optional<Account> FindAccount(const std::string& email) override {
        return With([&](PGconn* c) -> std::optional<Account> {
            Result r(c, "SELECT pw_hash, save_time FROM accounts WHERE email = $1", {email});
            if (r.Rows() == 0) return std::nullopt;
            return Account{r.Text(0, 0), r.Int(0, 1)};
        });
    }

    bool CreateAccount(const std::string& email, const std::string& pwHash,
                       std::int64_t nowMs) override {
        return With([&](PGconn* c) {
            Result r(c,
                     "INSERT INTO accounts (email, pw_hash, created_ms) VALUES ($1, $2, $3) "
                     "ON CONFLICT (email) DO NOTHING",
                     {email, pwHash, Num(nowMs)});
            // A taken address changes 0 rows. Of two simultaneous requests for one address only
            // one gets true, with no separate lookup.
            return r.Changes() == 1;
        });
    }

    // Reads up to two rows: the client's own, and the one with an empty client, which holds the
    // address's total. A missing row leaves its fields as LoginFailures initializes them.
    LoginFailures FindLoginFailures(const std::string& email, const std::string& client) override {
        return With([&](PGconn* c) {
            Result r(c,
                     "SELECT client, failures, blocked_until_ms FROM login_failures "
                     "WHERE email = $1 AND client IN ($2, '')",
                     {email, client});
            LoginFailures f;
            for (int i = 0; i < r.Rows(); ++i) {
                if (r.Text(i, 0).empty()) {
                    f.total = static_cast<int>(r.Int(i, 1));
                    f.addressBlockedUntilMs = r.Int(i, 2);
                } else {
                    f.fromClient = static_cast<int>(r.Int(i, 1));
                    f.clientBlockedUntilMs = r.Int(i, 2);
                }
            }
            return f;
        });
    }

    // Counts one failure for the client and, unless clientOnly, one in the address's total, then
    // returns the new counts. COMMIT follows whatever they are; if a statement throws, With's
    // ROLLBACK undoes the earlier ones.
    LoginFailures AddLoginFailure(const std::string& email, const std::string& client,
                                  std::int64_t nowMs, std::int64_t forgetBeforeMs,
                                  bool clientOnly) override {
        return With([&](PGconn* c) {
            Result(c, "BEGIN", {});
            // Comes before the counting, so that a stale row passes on neither its count nor its
            // block: the insert below then starts again at 1. It clears old rows of all addresses.
            Result(c, "DELETE FROM login_failures WHERE last_ms < $1", {Num(forgetBeforeMs)});
            LoginFailures f;
            for (const std::string& who : {client, std::string()}) {
                if (clientOnly && who.empty()) break;
                // RETURNING yields the row as written: 1 for a first failure, 2 where the row held
                // 1. The update leaves blocked_until_ms alone, so a block set earlier is reported
                // back.
                Result r(c,
                         "INSERT INTO login_failures (email, client, failures, last_ms) "
                         "VALUES ($1, $2, 1, $3) ON CONFLICT (email, client) DO UPDATE SET "
                         "failures = login_failures.failures + 1, last_ms = excluded.last_ms "
                         "RETURNING failures, blocked_until_ms",
                         {email, who, Num(nowMs)});
                (who.empty() ? f.total : f.fromClient) = static_cast<int>(r.Int(0, 0));
                (who.empty() ? f.addressBlockedUntilMs : f.clientBlockedUntilMs) = r.Int(0, 1);
            }
            Result(c, "COMMIT", {});
            return f;
        });
    }

    // Only updates, so the block needs a row that AddLoginFailure has left; without one nothing
    // happens. An empty client puts it on the address's total row.
    void SetLoginBlock(const std::string& email, const std::string& client,
                       std::int64_t untilMs) override {
        With([&](PGconn* c) {
            Result(
                c,
                "UPDATE login_failures SET blocked_until_ms = $1 WHERE email = $2 AND client = $3",
                {Num(untilMs), email, client});
            // With stores what the lambda returns, so it cannot be void; the 0 goes unused.
            return 0;
        });
    }

    void ClearLoginFailures(const std::string& email, const std::string& client,
                            bool clientOnly) override {
        With([&](PGconn* c) {
            // With clientOnly the address's total row stays, block included; otherwise both rows
            // go in one statement.
            Result(c,
                   clientOnly
                       ? "DELETE FROM login_failures WHERE email = $1 AND client = $2"
                       : "DELETE FROM login_failures WHERE email = $1 AND client IN ($2, '')",
                   {email, client});
            return 0;
        });
    }

    void SetPasswordHash(const std::string& email, const std::string& pwHash) override {
        With([&](PGconn* c) {
            Result(c, "UPDATE accounts SET pw_hash = $1 WHERE email = $2", {pwHash, email});
            return 0;
        });
    }

    // Keeps save_time and the blob in step: both change or neither does. The account is updated
    // first, so an unknown address ends in a rollback before a backup is written; the update also
    // locks the account row, which makes simultaneous saves for it take turns.
    bool SaveBackup(const std::string& email, const std::string& blob,
                    std::int64_t saveTime) override {
        return InTransaction([&](PGconn* c) {
            Result up(c, "UPDATE accounts SET save_time = $1 WHERE email = $2",
                      {Num(saveTime), email});
            if (up.Changes() != 1) return false;
            // 0b10 sends $2, the blob, as raw bytes, so zeros and bytes that are not valid text
            // arrive unchanged.
            Result(c,
                   "INSERT INTO backups (email, data) VALUES ($1, $2) "
                   "ON CONFLICT (email) DO UPDATE SET data = excluded.data",
                   {email, blob}, 0b10);
            return true;
        });
    }

    std::optional<std::string> LoadBackup(const std::string& email) override {
        return With([&](PGconn* c) -> std::optional<std::string> {
            Result r(c, "SELECT data FROM backups WHERE email = $1", {email}, 0, true);
            if (r.Rows() == 0) return std::nullopt;
            return r.Bytes(0, 0);
        });
    }

    void RememberClient(const std::string& email, const std::string& client,
                        std::int64_t nowMs) override {
        With([&](PGconn* c) {
            Result(c,
                   "INSERT INTO known_clients (email, client, last_ms) VALUES ($1, $2, $3) "
                   "ON CONFLICT (email, client) DO UPDATE SET last_ms = excluded.last_ms",
                   {email, client, Num(nowMs)});
            return 0;
        });
    }

    bool IsKnownClient(const std::string& email, const std::string& client) override {
        return With([&](PGconn* c) {
            // The temporary Result lives until the end of the full expression, so its rows still
            // exist when they are counted.
            return Result(c, "SELECT 1 FROM known_clients WHERE email = $1 AND client = $2",
                          {email, client})
                       .Rows() > 0;
        });
    }

    bool DeleteAccount(const std::string& email) override {
        // InTransaction commits on any nonzero value, so 1 and 2 both keep the deletes; the
        // comparison at the end turns them into true and false.
        return InTransaction([&](PGconn* c) {
                   Result del(c, "DELETE FROM accounts WHERE email = $1", {email});
                   Result(c, "DELETE FROM backups WHERE email = $1", {email});
                   Result(c, "DELETE FROM codes WHERE email = $1", {email});
                   Result(c, "DELETE FROM known_clients WHERE email = $1", {email});
                   Result(c, "DELETE FROM older_codes WHERE email = $1", {email});
                   // Commit even when nothing was there: the answer is the same.
                   return del.Changes() == 1 ? 1 : 2;
               }) == 1;
    }

    // Grants a request while fewer than max are on record. With max 3 and three rows left after
    // the cleanup, the lambda returns 2: the cleanup is committed, nothing is inserted and the
    // caller gets false. With two rows the insert adds the third and the caller gets true.
    bool AddCodeRequest(const std::string& email, std::int64_t nowMs, std::int64_t sinceMs,
                        int max) override {
        return InTransaction([&](PGconn* c) {
                   // Serializes the count and the insert for one address across servers.
                   Result(c, "SELECT pg_advisory_xact_lock(hashtext($1))", {email});
                   // Requests older than the window go before the count, which therefore needs no
                   // time condition of its own.
                   Result(c, "DELETE FROM code_requests WHERE at_ms < $1", {Num(sinceMs)});
                   Result(c, "DELETE FROM codes WHERE expires_ms <= $1", {Num(nowMs)});
                   Result(c, "DELETE FROM older_codes WHERE expires_ms <= $1", {Num(nowMs)});
                   Result count(c, "SELECT COUNT(*) FROM code_requests WHERE email = $1", {email});
                   if (count.Int(0, 0) >= max) return 2;
                   Result(c, "INSERT INTO code_requests (email, at_ms) VALUES ($1, $2)",
                          {email, Num(nowMs)});
                   return 1;
               }) == 1;
    }

    // The order matters: the current code is copied to older_codes before the upsert overwrites
    // it, and the trim comes after the copy so that it counts too. With keepOlder 2, older codes
    // expiring at 100 and 200 and a current one at 300, the copy makes three and the trim removes
    // the one at 100.
    void PutCode(const std::string& email, const std::string& hash, std::int64_t expiresMs,
                 int keepOlder) override {
        InTransaction([&](PGconn* c) {
            // The same key as in AddCodeRequest, held until the transaction ends, so two new codes
            // for one address cannot mix their copy and replace steps.
            Result(c, "SELECT pg_advisory_xact_lock(hashtext($1))", {email});
            Result(c,
                   "INSERT INTO older_codes (email, code_hash, expires_ms) "
                   "SELECT email, code_hash, expires_ms FROM codes WHERE email = $1 "
                   "ON CONFLICT (email, code_hash) DO NOTHING",
                   {email});
            Result(c,
                   "DELETE FROM older_codes WHERE email = $1 AND code_hash NOT IN (SELECT "
                   "code_hash FROM older_codes WHERE email = $1 ORDER BY expires_ms DESC "
                   "LIMIT $2)",
                   {email, Num(keepOlder)});
            // tries returns to 0, so the new code does not inherit the tries counted against the
            // one before.
            Result(c,
                   "INSERT INTO codes (email, code_hash, expires_ms, tries) VALUES ($1, $2, $3, 0) "
                   "ON CONFLICT (email) DO UPDATE SET code_hash = excluded.code_hash, "
                   "expires_ms = excluded.expires_ms, tries = 0",
                   {email, hash, Num(expiresMs)});
            return 1;
        });
    }

    // Does not filter by expiry: the caller gets the times and must judge them. Older codes come
    // with the latest expiry first.
    std::optional<StoredCode> FindCode(const std::string& email) override {
        return With([&](PGconn* c) -> std::optional<StoredCode> {
            Result r(c, "SELECT code_hash, expires_ms, tries FROM codes WHERE email = $1", {email});
            if (r.Rows() == 0) return std::nullopt;
            StoredCode code{r.Text(0, 0), r.Int(0, 1), static_cast<int>(r.Int(0, 2)), {}};
            Result older(c,
                         "SELECT code_hash, expires_ms FROM older_codes WHERE email = $1 "
                         "ORDER BY expires_ms DESC",
                         {email});
            for (int i = 0; i < older.Rows(); ++i)
                code.older.push_back({older.Text(i, 0), older.Int(i, 1)});
            return code;
        });
    }

    int AddCodeTry(const std::string& email) override {
        return With([&](PGconn* c) {
            // Adds and reads in one statement, so simultaneous tries each get their own count. 0
            // means that the address has no current code.
            Result r(c, "UPDATE codes SET tries = tries + 1 WHERE email = $1 RETURNING tries",
                     {email});
            return r.Rows() ? static_cast<int>(r.Int(0, 0)) : 0;
        });
    }

    bool UseCodeAndSetPassword(const std::string& email, const std::string& codeHash,
                               const std::string& pwHash) override {
        return InTransaction([&](PGconn* c) {
            Result del(c, "DELETE FROM codes WHERE email = $1 AND code_hash = $2",
                       {email, codeHash});
            Result delOlder(c, "DELETE FROM older_codes WHERE email = $1 AND code_hash = $2",
                            {email, codeHash});
            // The deletes are themselves the check. A simultaneous use of the same code waits for
            // the row lock, then finds the row gone, counts 0 and fails.
            if (del.Changes() + delOlder.Changes() != 1) return false;
            Result(c, "DELETE FROM codes WHERE email = $1", {email});
            Result(c, "DELETE FROM older_codes WHERE email = $1", {email});
            Result up(c, "UPDATE accounts SET pw_hash = $1 WHERE email = $2", {pwHash, email});
            // Without an account, false rolls back, which also restores the codes deleted above.
            if (up.Changes() != 1) return false;
            Result(c, "DELETE FROM login_failures WHERE email = $1", {email});
            return true;
        });
    }

    // Answers for this moment and reserves nothing; QueueMail tests the same condition again as it
    // inserts.
    bool MailQueueHasRoom(const std::string& recipient, const std::string& client,
                          const MailQueueRoom& room) override {
        return With([&](PGconn* c) {
            const std::string sql = std::string("SELECT 1 WHERE ") + kMailRoom;
            Result r(c, sql.c_str(), RoomParams(recipient, client, room));
            return r.Rows() == 1;
        });
    }

    bool QueueMail(const Mail& mail, const std::string& client, std::int64_t nowMs,
                   const MailQueueRoom& room) override {
        return With([&](PGconn* c) {
            std::vector<std::string> params = RoomParams(mail.to, client, room);
            params.insert(params.end(), {mail.id, mail.subject, mail.body, Num(nowMs)});
            // The room condition is part of the insert: when it fails, the SELECT yields no row
            // and Changes() is 0. The values appended above are $6 to $9, and $9 fills both
            // queued_ms and next_ms, so a new mail is due at once.
            const std::string sql =
                std::string(
                    "INSERT INTO mail_queue "
                    "(id, recipient, subject, body, client, queued_ms, next_ms) "
                    "SELECT $6, $1, $7, $8, $2, $9, $9 WHERE ") +
                kMailRoom;
            Result r(c, sql.c_str(), std::move(params));
            return r.Changes() == 1;
        });
    }

    // The row stays locked while the mail is handed over; the lock goes with the
    // connection if this server dies, and the mail is another server's to send.
    bool SendQueuedMail(std::int64_t nowMs,
                        const std::function<MailOutcome(const QueuedMail&)>& send) override {
        return InTransaction([&](PGconn* c) {
            // SKIP LOCKED passes over a mail that another transaction holds, so parallel senders
            // take different mails instead of waiting. No row can thus also mean that the due
            // mails are all locked.
            Result r(c,
                     "SELECT id, recipient, subject, body, queued_ms, tries FROM mail_queue "
                     "WHERE next_ms <= $1 ORDER BY next_ms, id LIMIT 1 FOR UPDATE SKIP LOCKED",
                     {Num(nowMs)});
            if (r.Rows() == 0) return false;
            // The id is column 0 but comes last in Mail, so a change to the SELECT list or to
            // Mail's members must be matched here.
            QueuedMail q{Mail{r.Text(0, 1), r.Text(0, 2), r.Text(0, 3), r.Text(0, 0)}, r.Int(0, 4),
                         static_cast<int>(r.Int(0, 5))};
            // Runs inside the open transaction, so a slow send occupies one of the pool's
            // connections. If it throws, the rollback leaves the mail as it was, still due.
            const MailOutcome outcome = send(q);
            if (outcome.keep)
                Result(c, "UPDATE mail_queue SET tries = tries + 1, next_ms = $1 WHERE id = $2",
                       {Num(outcome.retryAtMs), q.mail.id});
            else
                Result(c, "DELETE FROM mail_queue WHERE id = $1", {q.mail.id});
            return true;
        });
    }

    bool Ping() override {
        try {
            // The false only turns off the retries for a primary; with all connections borrowed,
            // Acquire still waits for one. PgError derives from StoreError, so failed statements
            // and timeouts both end as false.
            return With(
                [](PGconn* c) {
                    Result(c, "SELECT 1", {});
                    return true;
                },
                false);
        } catch (const StoreError&) {
            return false;
        }
    }

private:
    PGconn* Connect(std::string* error) { return ConnectWithin(url_, PgDeadlines{}, error); }

    // Borrows a connection for `fn`; a broken connection is dropped and replaced later.
    template <class Fn>
    std::invoke_result_t<Fn, PGconn*> With(Fn fn, bool waitForPrimary = true) {
        PGconn* c = Acquire(waitForPrimary);
        try {
            // fn must not leave a transaction open or keep c: Release pools the connection as it
            // stands, and the next borrower takes it in that state.
            auto result = fn(c);
            Release(c);
            return result;
        } catch (const PgError& e) {
            // After a failover every pooled connection points at the old primary: they
            // all go, and the next ones are opened to whichever host takes writes now.
            if (PQstatus(c) != CONNECTION_OK || ServerGone(e.SqlState())) {
                Drop(c);
                DropIdle();
            } else {
                // The server did answer, so the connection is kept, but fn may have failed inside
                // a transaction. Outside one, ROLLBACK merely draws a warning.
                Rollback(c);
            }
            throw;
        } catch (...) {
            // Timeouts land here as plain StoreError, along with exceptions from a callback or
            // from parsing a value. Only a broken connection empties the pool.
            if (PQstatus(c) != CONNECTION_OK) {
                Drop(c);
                DropIdle();
            } else {
                Rollback(c);
            }
            throw;
        }
    }

    // Runs `fn` between BEGIN and COMMIT; a falsy result rolls back.
    template <class Fn>
    std::invoke_result_t<Fn, PGconn*> InTransaction(Fn fn) {
        return With([&](PGconn* c) {
            Result(c, "BEGIN", {});
            auto result = fn(c);
            // A result that tests false undoes the work. An operation that must commit and still
            // answer no returns another nonzero value, as AddCodeRequest does with 2.
            Result(c, result ? "COMMIT" : "ROLLBACK", {});
            return result;
        });
    }

    PGconn* Acquire(bool waitForPrimary) {
        std::unique_lock lock(mutex_);
        // Woken by Release, Drop, DropIdle and the failure path below, each of which supplies an
        // idle connection or a free slot.
        cv_.wait(lock, [&] { return !idle_.empty() || open_ < kPoolSize; });
        if (!idle_.empty()) {
            PGconn* c = idle_.back();
            idle_.pop_back();
            return c;
        }
        // Claims the slot before unlocking, so that others cannot go past kPoolSize while this
        // thread connects without the lock. A failed connect must give it back.
        ++open_;
        lock.unlock();
        std::string error;
        PGconn* c = Connect(&error);
        // The three seconds start after the first attempt, and an attempt begun just before they
        // end may run past them.
        const auto until = std::chrono::steady_clock::now() + kPrimaryWait;
        while (!c && waitForPrimary && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(kReconnectPause);
            c = Connect(&error);
        }
        if (!c) {
            lock.lock();
            --open_;
            cv_.notify_one();
            throw StoreError(error);
        }
        return c;
    }

    void Release(PGconn* c) {
        std::lock_guard lock(mutex_);
        idle_.push_back(c);
        cv_.notify_one();
    }

    // A ROLLBACK that a frozen server cannot hold up: on its deadline the connection is
    // dropped instead of pooled.
    void Rollback(PGconn* c) {
        // ExecWithin may return null, which PQclear accepts. The outcome of the ROLLBACK is read
        // from the connection's status alone.
        PQclear(
            ExecWithin(c, "ROLLBACK", 0, nullptr, nullptr, nullptr, 0, PgDeadlines{}.statement));
        if (PQstatus(c) == CONNECTION_OK)
            Release(c);
        else
            Drop(c);
    }

    // Takes the list under the lock and closes the connections after it, so other threads do not
    // wait for that. Borrowed connections still count: with 7 open and 5 of them idle, open_
    // becomes 2.
    void DropIdle() {
        std::vector<PGconn*> idle;
        {
            std::lock_guard lock(mutex_);
            idle.swap(idle_);
            open_ -= idle.size();
            cv_.notify_all();
        }
        for (PGconn* c : idle) PQfinish(c);
    }

    // Takes a borrowed connection, not one in idle_. The slot is freed only after the close, so a
    // waiter does not open its replacement while the old one still exists.
    void Drop(PGconn* c) {
        PQfinish(c);
        std::lock_guard lock(mutex_);
        --open_;
        cv_.notify_one();
    }

    std::string url_;
    std::mutex mutex_;
    std::condition_variable cv_;
    // Used as a stack: Release pushes and Acquire pops at the back, so the connection used last is
    // reused first.
    std::vector<PGconn*> idle_;
    std::size_t open_ = 0;
};

}  // namespace

// error must not be null. When Init fails it has closed its own connection, so the discarded store
// has none left to close.
std::unique_ptr<Store> OpenPostgresStore(const std::string& url, std::string* error) {
    auto store = std::make_unique<PostgresStore>(url);
    if (!store->Init(error)) return nullptr;
    return store;
}

}  // namespace reef::server
