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
#include <vector>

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
    // The codes mailed before this one that a newer request did not end (hash and expiry;
    // tries count on the newest), newest first.
    struct Older {
        std::string hash;
        std::int64_t expiresMs = 0;
    };
    std::vector<Older> older;
};

// How many mails may wait in the shared queue: in all, to one recipient, and asked for by
// one client address, so that no one client can fill the queue for the others.
struct MailQueueRoom {
    std::size_t all = 1000;
    std::size_t perRecipient = 5;
    std::size_t perClient = 20;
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
    // Counts one failed login of the address from `client`, and unless `clientOnly` from
    // every client together, and returns the new counts (blocks as they stand; the count of
    // every client is left out with `clientOnly`). Counts untouched since `forgetBeforeMs`
    // are forgotten.
    virtual LoginFailures AddLoginFailure(const std::string& email, const std::string& client,
                                          std::int64_t nowMs, std::int64_t forgetBeforeMs,
                                          bool clientOnly = false) = 0;
    // Blocks password checks of the address from `client`, or from every client when
    // `client` is empty, until `untilMs`.
    virtual void SetLoginBlock(const std::string& email, const std::string& client,
                               std::int64_t untilMs) = 0;
    // Clears the counts of the address from `client` and, unless `clientOnly`, from every
    // client together.
    virtual void ClearLoginFailures(const std::string& email, const std::string& client,
                                    bool clientOnly = false) = 0;
    virtual void SetPasswordHash(const std::string& email, const std::string& pwHash) = 0;
    // Remembers that `client` has logged in to the address: failures from elsewhere do not
    // block it. Removed with the account.
    virtual void RememberClient(const std::string& email, const std::string& client,
                                std::int64_t nowMs) = 0;
    virtual bool IsKnownClient(const std::string& email, const std::string& client) = 0;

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
    // Makes hash the address's newest code; the one it replaces stays valid until it expires,
    // beside at most `keepOlder` - 1 others before it, so that a new request does not end a
    // code already mailed.
    virtual void PutCode(const std::string& email, const std::string& hash, std::int64_t expiresMs,
                         int keepOlder) = 0;
    virtual std::optional<StoredCode> FindCode(const std::string& email) = 0;
    // Counts one wrong try of the address's current code and returns the new count.
    virtual int AddCodeTry(const std::string& email) = 0;
    // Consumes the code whose stored hash is `codeHash` (the newest or an older one) and sets
    // the password, ending every other code and clearing every failed-login count and block
    // of the address; false when that code is gone (used meanwhile).
    virtual bool UseCodeAndSetPassword(const std::string& email, const std::string& codeHash,
                                       const std::string& pwHash) = 0;

    // Whether a mail to `recipient` asked for by `client` (empty: no client's share) would
    // find room in the queue now.
    virtual bool MailQueueHasRoom(const std::string& recipient, const std::string& client,
                                  const MailQueueRoom& room) = 0;
    // Adds a mail with `mail.id`, asked for by `client`, to the queue that every server
    // sharing the database sends from; false when it finds no room.
    virtual bool QueueMail(const Mail& mail, const std::string& client, std::int64_t nowMs,
                           const MailQueueRoom& room) = 0;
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
