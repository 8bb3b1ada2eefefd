#pragma once
// The protected store for the account password. Plain C++ interface; the implementation uses
// the system keyring, or a file readable only by the user when no keyring answers.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    virtual bool Write(const std::string& key, const std::string& secret) = 0;
    virtual std::optional<std::string> Read(const std::string& key) = 0;
    virtual bool Remove(const std::string& key) = 0;
};

CredentialStore& Credentials();
void SetCredentials(std::unique_ptr<CredentialStore> store);

// A store that stands for the one open makes, made at its first read, write or remove: a run
// that never needs the password never waits for the keyring.
std::unique_ptr<CredentialStore> OpenOnFirstUse(
    std::function<std::unique_ptr<CredentialStore>()> open);

}  // namespace platform

namespace platform {

// The fallback: entries in one file readable and writable only by the user, replaced whole
// on every change. Kept apart from the save record.
std::unique_ptr<CredentialStore> OpenFileCredentialStore(const std::string& path);

// The system keyring when a first probe of it answers, otherwise the file at fallbackPath.
// Logs one line saying which store is in use. Needs a running Qt application object.
// A non-empty scope (a --data-dir folder) keeps its entries apart from other installations'.
std::unique_ptr<CredentialStore> OpenSystemCredentialStore(const std::string& fallbackPath,
                                                           const std::string& scope = {});

}  // namespace platform
