#pragma once
// Account storage behind one interface, so that the server runs on an embedded SQLite
// file or on a PostgreSQL database alike. Every method is one transaction; a method
// that returns has committed durably. Failures of the database throw StoreError.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "server/mailer.h"

namespace reef::server {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Account {
    std::string pwHash;
    std::int64_t saveTime = 0;  // the save time of the latest backup, 0 when none
};

// Failed logins are counted per address, whether or not it has an account: for each
// client address that tried it, and for every client address together.
struct LoginFailures {
    int fromClient = 0;
    std::int64_t clientBlockedUntilMs = 0;
    int total = 0;
    std::int64_t addressBlockedUntilMs = 0;
};

struct StoredCode {
    std::string hash;
    std::int64_t expiresMs = 0;
    int tries = 0;
};

// A mail waiting in the shared queue.
struct QueuedMail {
    Mail mail;  // with its queue id
    std::int64_t queuedMs = 0;
    int tries = 0;  // failed hand-overs so far
};

// What became of a queued mail that was handed over: gone (sent, or given up), or kept
// for another try at `retryAtMs`.
struct MailOutcome {
    bool keep = false;
    std::int64_t retryAtMs = 0;
};

class Store {
public:
    virtual ~Store() = default;

    virtual std::optional<Account> FindAccount(const std::string& email) = 0;
    // False when the account exists already.
    virtual bool CreateAccount(const std::string& email, const std::string& pwHash,
                               std::int64_t nowMs) = 0;
    virtual LoginFailures FindLoginFailures(const std::string& email,
                                            const std::string& client) = 0;
    // Counts one failed login of the address from `client` and returns the new counts
    // (blocks as they stand). Counts untouched since `forgetBeforeMs` are forgotten.
    virtual LoginFailures AddLoginFailure(const std::string& email, const std::string& client,
                                          std::int64_t nowMs, std::int64_t forgetBeforeMs) = 0;
    // Blocks password checks of the address from `client`, or from every client when
    // `client` is empty, until `untilMs`.
    virtual void SetLoginBlock(const std::string& email, const std::string& client,
                               std::int64_t untilMs) = 0;
    // Clears the counts of the address from `client` and from every client together.
    virtual void ClearLoginFailures(const std::string& email, const std::string& client) = 0;
    virtual void SetPasswordHash(const std::string& email, const std::string& pwHash) = 0;

    // Replaces the account's backup, kept byte for byte; false when there is no such
    // account.
    virtual bool SaveBackup(const std::string& email, const std::string& blob,
                            std::int64_t saveTime) = 0;
    virtual std::optional<std::string> LoadBackup(const std::string& email) = 0;
    // Removes the account with its backup and codes; false when there was none.
    virtual bool DeleteAccount(const std::string& email) = 0;

    // Records one code request for the address unless `max` were made since `sinceMs`;
    // returns whether it was recorded. Requests older than `sinceMs` and codes expired by
    // `nowMs` are forgotten.
    virtual bool AddCodeRequest(const std::string& email, std::int64_t nowMs, std::int64_t sinceMs,
                                int max) = 0;
    // Replaces the address's code.
    virtual void PutCode(const std::string& email, const std::string& hash,
                         std::int64_t expiresMs) = 0;
    virtual std::optional<StoredCode> FindCode(const std::string& email) = 0;
    // Counts one wrong try of the address's current code and returns the new count.
    virtual int AddCodeTry(const std::string& email) = 0;
    // Consumes the code whose stored hash is `codeHash` and sets the password, clearing
    // every failed-login count and block of the address; false when that code is gone
    // (used or replaced meanwhile).
    virtual bool UseCodeAndSetPassword(const std::string& email, const std::string& codeHash,
                                       const std::string& pwHash) = 0;

    // Adds a mail with `mail.id` to the queue that every server sharing the database
    // sends from; false when `maxQueued` mails wait already.
    virtual bool QueueMail(const Mail& mail, std::int64_t nowMs, std::size_t maxQueued) = 0;
    // Takes the oldest mail due by `nowMs` that no other server holds, hands it to `send`
    // while holding it, and removes or keeps it as `send` says; false when none is due.
    // A server that dies while holding a mail lets it go, so another one sends it.
    virtual bool SendQueuedMail(std::int64_t nowMs,
                                const std::function<MailOutcome(const QueuedMail&)>& send) = 0;
    // Whether the database answers.
    virtual bool Ping() = 0;
};

// The tables, in SQL that both engines read alike; `blobType` names the column type of
// raw bytes ("BLOB", "BYTEA").
std::string StoreSchema(const std::string& blobType);

// Opens "sqlite:PATH" or a "postgresql://" (or "postgres://") URL and creates the
// tables when they are missing. Null with `error` set when that fails.
std::unique_ptr<Store> OpenStore(const std::string& url, std::string* error);

std::unique_ptr<Store> OpenSqliteStore(const std::string& path, std::string* error);
std::unique_ptr<Store> OpenPostgresStore(const std::string& url, std::string* error);

}  // namespace reef::server
