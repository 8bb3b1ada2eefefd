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

}  // namespace

CredentialStore& Credentials() {
    std::lock_guard lock(credentialsMutex);
    auto& installed = Installed();
    if (!installed) {
        const std::string file = DataPath("credentials");
        if (QCoreApplication::instance()) {
            installed = OpenSystemCredentialStore(file, ChosenDataFolder());
        } else {
            core::Log("Credentials: no application object to reach the keyring; using the file " +
                      file + ", readable only by this user");
            installed = OpenFileCredentialStore(file);
        }
    }
    return *installed;
}

void SetCredentials(std::unique_ptr<CredentialStore> store) {
    std::lock_guard lock(credentialsMutex);
    Installed() = std::move(store);
}

}  // namespace platform
