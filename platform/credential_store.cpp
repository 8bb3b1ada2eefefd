/*
 * Hands out the process-wide credential store, choosing it at the first request unless
 * SetCredentials has installed one. The mutex covers choosing and replacing the store, not the
 * reads and writes made through the returned reference.
 */
#include "platform/credential_store.h"

#include <QCoreApplication>
#include <mutex>

#include "platform/data_folder.h"
#include "platform/debug_log.h"

namespace platform {
namespace {

std::mutex credentialsMutex;
std::unique_ptr<CredentialStore>& Installed() {
    static std::unique_ptr<CredentialStore> installed;
    return installed;
}

class StoreOpenedOnFirstUse final : public CredentialStore {
public:
    explicit StoreOpenedOnFirstUse(std::function<std::unique_ptr<CredentialStore>()> open)
        : open_(std::move(open)) {}

    bool Write(const std::string& key, const std::string& secret) override {
        return Store().Write(key, secret);
    }
    std::optional<std::string> Read(const std::string& key) override { return Store().Read(key); }
    bool Remove(const std::string& key) override { return Store().Remove(key); }

private:
    // Every operation comes through here, so open_ runs once, at the first of them. It must return
    // a store, as the result is dereferenced unchecked.
    CredentialStore& Store() {
        if (!store_) store_ = open_();
        return *store_;
    }

    std::function<std::unique_ptr<CredentialStore>()> open_;
    std::unique_ptr<CredentialStore> store_;
};

}  // namespace

std::unique_ptr<CredentialStore> OpenOnFirstUse(
    std::function<std::unique_ptr<CredentialStore>()> open) {
    return std::make_unique<StoreOpenedOnFirstUse>(std::move(open));
}

CredentialStore& Credentials() {
    std::lock_guard lock(credentialsMutex);
    auto& installed = Installed();
    if (!installed) {
        const std::string file = DataPath("credentials");
        // Keyring jobs finish through Qt's event loop, which needs the application object.
        if (QCoreApplication::instance()) {
            installed = OpenSystemCredentialStore(file, ChosenDataFolder());
        } else {
            core::Log("Credentials: no application object to reach the keyring; using the file " +
                      file + ", readable only by this user");
            installed = OpenFileCredentialStore(file);
        }
    }
    // The reference is good only until SetCredentials replaces the store.
    return *installed;
}

void SetCredentials(std::unique_ptr<CredentialStore> store) {
    std::lock_guard lock(credentialsMutex);
    // Installing nullptr makes the next Credentials() choose again.
    Installed() = std::move(store);
}

}  // namespace platform
