#pragma once
// The account requests: log in (which creates a missing account), ask for a code, set a
// new password with it, store, fetch and delete the backup and the account. Each takes
// the request's JSON text and the client's address, and gives the reply record's code
// and data.
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/clock.h"
#include "server/mail_queue.h"
#include "server/rate_limit.h"
#include "server/secrets.h"
#include "server/store.h"

namespace reef::server {

struct Reply {
    std::string code;
    std::string data;
};

struct AccountLimits {
    std::size_t maxEmail = 254;
    std::size_t maxPassword = 1024;
    std::size_t maxBackup = 16u * 1024u * 1024u;
    std::int64_t codeLifetimeMs = 15 * 60 * 1000;
    int codeTries = 5;
    // At most `codeRequests` codes per address within `codeWindowMs`, unless the client
    // has logged in to the address before (its owner); and at most `clientCodeRequests` a
    // minute from one client address, whatever addresses it asks for. The `codesValid`
    // newest codes of an address stay valid together (more than strangers may ask for
    // within a code's lifetime), so that their requests do not end the code mailed to the
    // owner.
    int codeRequests = 5;
    std::int64_t codeWindowMs = 60 * 60 * 1000;
    int clientCodeRequests = 10;
    int codesValid = 6;
    // Volume: accounts made per client address per hour; backups per account per hour and
    // bytes stored per account per day.
    int accountsPerClientHour = 10;
    int backupsPerHour = 30;
    double backupBytesPerDay = 256.0 * 1024 * 1024;
    // Failed logins count per address, whether or not it has an account. After
    // `freeLogins` failures in a row from one client address, each further failure blocks
    // that client's password checks of the address for a delay that starts at
    // `firstBlockMs` and doubles up to `maxBlockMs`; after `addressFreeLogins` failures
    // from every client together the same holds for the address as a whole for the clients
    // that never logged in to it: strangers together cannot lock the owner out, and a client
    // that has logged in before waits only for its own failures. A success clears both
    // counts and makes the client known to the address, a new
    // password clears all of them, and counts untouched for `forgetFailuresMs` lapse.
    int freeLogins = 5;
    int addressFreeLogins = 50;
    std::int64_t firstBlockMs = 60 * 1000;
    std::int64_t maxBlockMs = 15 * 60 * 1000;
    std::int64_t forgetFailuresMs = 24 * 60 * 60 * 1000;
};

class AccountService {
public:
    AccountService(Store& store, MailQueue& mail, PasswordHasher& hasher, const Clock& clock,
                   AccountLimits limits = {});

    Reply Login(std::string_view json, const std::string& client);
    Reply RequestCode(std::string_view json, const std::string& client);
    Reply ModifyPassword(std::string_view json, const std::string& client);
    Reply SaveData(std::string_view json, const std::string& client);
    Reply DownloadData(std::string_view json, const std::string& client);
    Reply DeleteRole(std::string_view json, const std::string& client);

private:
    using Fields = std::map<std::string, std::string>;

    // Checks the form of a request that carries an account's e-mail and password, then
    // the password; the refusal, or nullopt with `email` set to the account's address.
    std::optional<Reply> Authenticate(const std::optional<Fields>& f, const std::string& client,
                                      std::string* email);
    // Counts a password check under way for one key (an address, or an address and a
    // client) while it lives.
    class InFlight {
    public:
        InFlight(AccountService& service, std::string key);
        ~InFlight();
        InFlight(const InFlight&) = delete;
        InFlight& operator=(const InFlight&) = delete;
        // The checks of the same key that were under way when this one began.
        int Others() const { return others_; }

    private:
        AccountService& service_;
        std::string key_;
        int others_ = 0;
    };

    // Checks a password against the account (null: none exists, and the check fails in
    // the same time and with the same counting) under the failed-login limits; an empty
    // text on success, else the refusal code.
    std::string CheckPassword(const std::string& email, const std::string& client,
                              const std::string& password, const Account* account);
    std::int64_t BlockDelay(int failures, int free) const;
    // Blocks the address from `client`, or from everyone, when the counts (this check
    // included) are `beyond` or more past the free failures.
    void SetBlocks(const std::string& email, const std::string& client, const LoginFailures& counts,
                   std::int64_t now, int beyond);

    Store& store_;
    MailQueue& mail_;
    PasswordHasher& hasher_;
    const Clock& clock_;
    AccountLimits limits_;
    RateLimiter codeClients_;
    RateLimiter accountClients_;
    RateLimiter backups_;
    RateLimiter backupBytes_;
    std::mutex inFlightMutex_;
    std::unordered_map<std::string, int> inFlight_;
};

// The address in the form accounts are kept under: ASCII letters in lower case.
std::string NormalEmail(std::string_view email);
// A plausible single mailbox: local part, "@", a domain with a dot inside; no blanks,
// control characters or the characters that delimit addresses in a mail header.
bool IsValidEmail(std::string_view email, std::size_t maxLength);

}  // namespace reef::server
