#pragma once
// Account storage behind one interface, so that the server runs on an embedded SQLite
// file or on a PostgreSQL database alike. Every method is one transaction; a method
// that returns has committed durably. Failures of the database throw StoreError.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace reef::server {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Account {
    std::string pwHash;
    std::int64_t saveTime = 0;  // the save time of the latest backup, 0 when none
    int failedLogins = 0;
    std::int64_t blockedUntilMs = 0;
};

struct StoredCode {
    std::string hash;
    std::int64_t expiresMs = 0;
    int tries = 0;
};

class Store {
public:
    virtual ~Store() = default;

    virtual std::optional<Account> FindAccount(const std::string& email) = 0;
    // False when the account exists already.
    virtual bool CreateAccount(const std::string& email, const std::string& pwHash,
                               std::int64_t nowMs) = 0;
    // Counts one failed login and returns the new count.
    virtual int AddLoginFailure(const std::string& email) = 0;
    virtual void SetLoginBlock(const std::string& email, std::int64_t untilMs) = 0;
    virtual void ClearLoginFailures(const std::string& email) = 0;
    virtual void SetPasswordHash(const std::string& email, const std::string& pwHash) = 0;

    // Replaces the account's backup; false when there is no such account.
    virtual bool SaveBackup(const std::string& email, const std::string& blob,
                            std::int64_t saveTime) = 0;
    virtual std::optional<std::string> LoadBackup(const std::string& email) = 0;
    // Removes the account with its backup and codes; false when there was none.
    virtual bool DeleteAccount(const std::string& email) = 0;

    // Records one code request for the address unless `max` were made since `sinceMs`;
    // returns whether it was recorded. Requests older than `sinceMs` are forgotten.
    virtual bool AddCodeRequest(const std::string& email, std::int64_t nowMs, std::int64_t sinceMs,
                                int max) = 0;
    // Replaces the address's code.
    virtual void PutCode(const std::string& email, const std::string& hash,
                         std::int64_t expiresMs) = 0;
    virtual std::optional<StoredCode> FindCode(const std::string& email) = 0;
    // Counts one wrong try of the address's current code and returns the new count.
    virtual int AddCodeTry(const std::string& email) = 0;
    // Consumes the code whose stored hash is `codeHash` and sets the password, clearing
    // the login limit; false when that code is gone (used or replaced meanwhile).
    virtual bool UseCodeAndSetPassword(const std::string& email, const std::string& codeHash,
                                       const std::string& pwHash) = 0;
};

// The tables, in SQL that both engines read alike.
extern const char* const kStoreSchema;

// Opens "sqlite:PATH" or a "postgresql://" (or "postgres://") URL and creates the
// tables when they are missing. Null with `error` set when that fails.
std::unique_ptr<Store> OpenStore(const std::string& url, std::string* error);

std::unique_ptr<Store> OpenSqliteStore(const std::string& path, std::string* error);
std::unique_ptr<Store> OpenPostgresStore(const std::string& url, std::string* error);

}  // namespace reef::server
