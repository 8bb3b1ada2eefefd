#include "server/accounts.h"

#include <algorithm>
#include <charconv>

#include "server/refusal_codes.h"
#include "server/wire.h"

namespace reef::server {

std::string NormalEmail(std::string_view email) {
    std::string out(email);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool IsValidEmail(std::string_view email, std::size_t maxLength) {
    if (email.empty() || email.size() > maxLength) return false;
    for (unsigned char c : email) {
        if (c <= 0x20 || c == 0x7f) return false;
        if (std::string_view("<>()[],;:\"\\").find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    }
    auto at = email.find('@');
    if (at == 0 || at == std::string_view::npos ||
        email.find('@', at + 1) != std::string_view::npos)
        return false;
    std::string_view domain = email.substr(at + 1);
    auto dot = domain.find('.');
    return dot != std::string_view::npos && dot > 0 && domain.back() != '.';
}

AccountService::AccountService(Store& store, MailQueue& mail, PasswordHasher& hasher,
                               const Clock& clock, AccountLimits limits)
    : store_(store),
      mail_(mail),
      hasher_(hasher),
      clock_(clock),
      limits_(limits),
      codeClients_(limits.clientCodeRequests / 60.0, limits.clientCodeRequests),
      accountClients_(limits.accountsPerClientHour / 3600.0, limits.accountsPerClientHour),
      backups_(limits.backupsPerHour / 3600.0, limits.backupsPerHour),
      backupBytes_(limits.backupBytesPerDay / 86400.0, limits.backupBytesPerDay) {}

namespace {

Reply Refuse(const char* code) { return Reply{code, ""}; }

bool ParseTicks(const std::string& text, std::int64_t* out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

AccountService::InFlight::InFlight(AccountService& service, std::string key)
    : service_(service), key_(std::move(key)) {
    std::lock_guard lock(service_.inFlightMutex_);
    others_ = service_.inFlight_[key_]++;
}

AccountService::InFlight::~InFlight() {
    std::lock_guard lock(service_.inFlightMutex_);
    if (--service_.inFlight_[key_] == 0) service_.inFlight_.erase(key_);
}

std::int64_t AccountService::BlockDelay(int failures, int free) const {
    int doublings = std::min(failures - free, 20);
    return std::min(limits_.firstBlockMs << doublings, limits_.maxBlockMs);
}

void AccountService::SetBlocks(const std::string& email, const std::string& client,
                               const LoginFailures& counts, std::int64_t now, int beyond) {
    if (counts.fromClient >= limits_.freeLogins + beyond)
        store_.SetLoginBlock(email, client,
                             now + BlockDelay(counts.fromClient, limits_.freeLogins));
    if (counts.total >= limits_.addressFreeLogins + beyond)
        store_.SetLoginBlock(email, "", now + BlockDelay(counts.total, limits_.addressFreeLogins));
}

std::string AccountService::CheckPassword(const std::string& email, const std::string& client,
                                          const std::string& password, const Account* account) {
    InFlight fromClient(*this, email + "\n" + client);
    InFlight fromAll(*this, email);
    const LoginFailures f = store_.FindLoginFailures(email, client);
    const std::int64_t now = NowMs(clock_);
    // Guesses slow the client that makes them. The address as a whole is slowed only for
    // clients that never logged in to it, so that strangers cannot lock its owner out.
    const bool known = account && store_.IsKnownClient(email, client);
    if (f.clientBlockedUntilMs > now || (!known && f.addressBlockedUntilMs > now))
        return codes::kTooManyLogins;
    // Checks still under way may all fail: no more may run at once than failures are
    // left before the next block (one once blocks have begun), so a burst of parallel
    // guesses cannot outrun the limit.
    if (fromClient.Others() >= std::max(1, limits_.freeLogins - f.fromClient) ||
        (!known && fromAll.Others() >= std::max(1, limits_.addressFreeLogins - f.total)))
        return codes::kTooManyLogins;
    // Other servers may be checking the same address at this moment: the check counts
    // as a failure before it runs, so that the counts already hold every check under way
    // wherever it runs, and one that finds more of them than the limit leaves does not
    // run. A check past the free ones puts up its block at once; a right password clears
    // both again. A known client's checks count against that client only (its reserved
    // count of every client stays 0, and puts up no block of the address).
    const LoginFailures reserved =
        store_.AddLoginFailure(email, client, now, now - limits_.forgetFailuresMs, known);
    if (reserved.fromClient - f.fromClient > std::max(1, limits_.freeLogins - f.fromClient) ||
        (!known && reserved.total - f.total > std::max(1, limits_.addressFreeLogins - f.total)))
        return codes::kTooManyLogins;
    // A check past the free ones runs only once a block has been put up and has ended.
    // Past the free count with no block yet, the check that used the last free failure is
    // still under way somewhere (its block comes when it fails), so this one waits its turn;
    // a block put up since the counts were read holds as well.
    const auto waits = [now](int count, int free, std::int64_t blockedUntilMs) {
        return blockedUntilMs > now || (count > free && blockedUntilMs == 0);
    };
    if (waits(reserved.fromClient, limits_.freeLogins, reserved.clientBlockedUntilMs) ||
        (!known &&
         waits(reserved.total, limits_.addressFreeLogins, reserved.addressBlockedUntilMs)))
        return codes::kTooManyLogins;
    SetBlocks(email, client, reserved, now, 1);
    const auto verdict =
        account ? hasher_.Verify(account->pwHash, password) : hasher_.VerifyNothing(password);
    if (verdict == PasswordHasher::Verdict::Right) {
        // The owner's own login leaves the strangers' count as it stands: it must not give
        // them new guesses.
        if (known) {
            store_.ClearLoginFailures(email, client, true);
        } else {
            store_.ClearLoginFailures(email, client);
            store_.RememberClient(email, client, now);
        }
        return {};
    }
    // A check that could not be made counts as a failure, as a wrong password does.
    SetBlocks(email, client, reserved, now, 0);
    return verdict == PasswordHasher::Verdict::Failed ? codes::kServerFailed
                                                      : codes::kWrongPassword;
}

// The fields every request with a password carries, checked for form.
namespace {
std::optional<Reply> CheckForm(const std::optional<std::map<std::string, std::string>>& f,
                               const AccountLimits& limits) {
    if (!f) return Refuse(codes::kBadRequest);
    if (!IsValidEmail(f->at("email"), limits.maxEmail)) return Refuse(codes::kBadEmail);
    const std::string& pw = f->at("passWord");
    if (pw.empty() || pw.size() > limits.maxPassword) return Refuse(codes::kBadPassword);
    return std::nullopt;
}
}  // namespace

Reply AccountService::Login(std::string_view json, const std::string& client) {
    auto f = ReadStringFields(json, {"email", "passWord"});
    if (auto bad = CheckForm(f, limits_)) return *bad;
    const std::string email = NormalEmail(f->at("email"));
    const std::string& password = f->at("passWord");
    auto account = store_.FindAccount(email);
    if (!account) {
        if (!accountClients_.Allow(client, NowMs(clock_))) return Refuse(codes::kTooManyAccounts);
        std::string hash = hasher_.Hash(password);
        if (hash.empty()) return Refuse(codes::kServerFailed);
        if (store_.CreateAccount(email, hash, NowMs(clock_))) {
            store_.RememberClient(email, client, NowMs(clock_));
            return Reply{codes::kOk, "0"};
        }
        // Another login created it meanwhile: check against that one.
        account = store_.FindAccount(email);
        if (!account) return Refuse(codes::kServerFailed);
    }
    if (auto refusal = CheckPassword(email, client, password, &*account); !refusal.empty()) {
        // From a client that may make no more accounts, a wrong password reads as an unknown
        // address does.
        if (refusal == codes::kWrongPassword && !accountClients_.HasRoom(client, NowMs(clock_)))
            return Refuse(codes::kTooManyAccounts);
        return Reply{refusal, ""};
    }
    return Reply{codes::kOk, std::to_string(account->saveTime)};
}

Reply AccountService::RequestCode(std::string_view json, const std::string& client) {
    auto f = ReadStringFields(json, {"email", "Language"});
    if (!f) return Refuse(codes::kBadRequest);
    if (!IsValidEmail(f->at("email"), limits_.maxEmail)) return Refuse(codes::kBadEmail);
    const std::string email = NormalEmail(f->at("email"));
    const std::int64_t now = NowMs(clock_);
    if (!codeClients_.Allow(client, now)) return Refuse(codes::kTooManyCodes);
    // The per-address limit counts every address alike, so that it tells nothing about
    // accounts; the owner's own client is not held by what strangers asked for.
    const bool owner = store_.IsKnownClient(email, client);
    if (!owner &&
        !store_.AddCodeRequest(email, now, now - limits_.codeWindowMs, limits_.codeRequests))
        return Refuse(codes::kTooManyCodes);
    // A mail that cannot be queued is never answered as sent; the answer is the same for
    // every address.
    if (!mail_.HasRoom(email, client)) return Refuse(codes::kMailFailed);
    // Every address gets a stored code, so that the answer takes the same time whether
    // an account exists or not; only an account's owner is sent one, from the mail queue.
    const bool exists = owner || store_.FindAccount(email).has_value();
    // Codes that wrong guesses used up stay used up.
    const auto current = store_.FindCode(email);
    const bool spent = current && current->tries >= limits_.codeTries;
    const std::string code = NewCode();
    store_.PutCode(email, HashCode(code), now + limits_.codeLifetimeMs,
                   spent ? 0 : limits_.codesValid - 1);
    if (exists && !mail_.Enqueue(CodeMail(email, code, f->at("Language")), client))
        return Refuse(codes::kMailFailed);
    return Reply{codes::kOk, ""};
}

Reply AccountService::ModifyPassword(std::string_view json, const std::string&) {
    auto f = ReadStringFields(json, {"email", "verificationCode", "passWord"});
    if (auto bad = CheckForm(f, limits_)) return *bad;
    const std::string email = NormalEmail(f->at("email"));
    const std::string& code = f->at("verificationCode");
    const std::int64_t now = NowMs(clock_);
    auto stored = store_.FindCode(email);
    if (!stored || stored->expiresMs <= now || stored->tries >= limits_.codeTries)
        return Refuse(codes::kBadCode);
    // The try is counted before the comparison, so parallel guesses get no more tries
    // between them than one guesser; the right code consumes the code, so its count
    // does not matter. Every code still valid is compared.
    if (store_.AddCodeTry(email) > limits_.codeTries) return Refuse(codes::kBadCode);
    std::string matched;
    if (CodeMatches(stored->hash, code)) matched = stored->hash;
    for (const auto& older : stored->older)
        if (matched.empty() && older.expiresMs > now && CodeMatches(older.hash, code))
            matched = older.hash;
    if (matched.empty()) return Refuse(codes::kBadCode);
    std::string hash = hasher_.Hash(f->at("passWord"));
    if (hash.empty()) return Refuse(codes::kServerFailed);
    if (!store_.UseCodeAndSetPassword(email, matched, hash)) return Refuse(codes::kBadCode);
    return Reply{codes::kOk, ""};
}

std::optional<Reply> AccountService::Authenticate(const std::optional<Fields>& f,
                                                  const std::string& client, std::string* email) {
    if (auto bad = CheckForm(f, limits_)) return bad;
    *email = NormalEmail(f->at("email"));
    auto account = store_.FindAccount(*email);
    if (auto refusal =
            CheckPassword(*email, client, f->at("passWord"), account ? &*account : nullptr);
        !refusal.empty())
        return Reply{refusal, ""};
    return std::nullopt;
}

Reply AccountService::SaveData(std::string_view json, const std::string& client) {
    auto f = ReadStringFields(json, {"email", "passWord", "data", "saveTime"});
    std::int64_t saveTime = 0;
    if (f && !ParseTicks(f->at("saveTime"), &saveTime)) return Refuse(codes::kBadRequest);
    if (f && f->at("data").size() > limits_.maxBackup) return Refuse(codes::kBackupTooLarge);
    std::string email;
    if (auto refusal = Authenticate(f, client, &email)) return *refusal;
    const std::int64_t now = NowMs(clock_);
    if (!backups_.HasRoom(email, now) ||
        !backupBytes_.Allow(email, now, static_cast<double>(f->at("data").size())) ||
        !backups_.Allow(email, now))
        return Refuse(codes::kTooManyBackups);
    if (!store_.SaveBackup(email, f->at("data"), saveTime)) return Refuse(codes::kWrongPassword);
    return Reply{codes::kOk, std::to_string(saveTime)};
}

Reply AccountService::DownloadData(std::string_view json, const std::string& client) {
    std::string email;
    if (auto refusal = Authenticate(ReadStringFields(json, {"email", "passWord"}), client, &email))
        return *refusal;
    auto blob = store_.LoadBackup(email);
    if (!blob) return Refuse(codes::kNoBackup);
    return Reply{codes::kOk, std::move(*blob)};
}

Reply AccountService::DeleteRole(std::string_view json, const std::string& client) {
    std::string email;
    if (auto refusal = Authenticate(ReadStringFields(json, {"email", "passWord"}), client, &email))
        return *refusal;
    store_.DeleteAccount(email);
    return Reply{codes::kOk, ""};
}

}  // namespace reef::server
