// The credential store on the system keyring. The keyring's jobs are asynchronous; each call
// here runs one job to its end in a local event loop (user input waits meanwhile), bounded
// by a time limit so that a keyring that never answers cannot hang the app. What was read
// or written is remembered, so that the password asked for by every request costs one
// keyring round trip per run, not one per request.
#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>
#include <map>

#include "platform/credential_store.h"
#include "platform/debug_log.h"

namespace platform {
namespace {

const QString kService = QStringLiteral("ReefLedger");
constexpr int kJobTimeoutMs = 10000;

struct JobOutcome {
    QKeychain::Error error = QKeychain::OtherError;
    QString errorText;
    QByteArray data;
};

// Starts the job and waits for it. The job deletes itself once finished; when it has not
// finished in time it is left to finish and delete itself later.
template <typename JobT>
JobOutcome RunJob(JobT* job) {
    JobOutcome outcome;
    bool finished = false;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        finished = true;
        outcome.error = done->error();
        outcome.errorText = done->errorString();
        if constexpr (std::is_same_v<JobT, QKeychain::ReadPasswordJob>) {
            if (done->error() == QKeychain::NoError) outcome.data = job->binaryData();
        }
        loop.quit();
    });
    QTimer::singleShot(kJobTimeoutMs, &loop, &QEventLoop::quit);
    job->setAutoDelete(true);
    job->start();
    if (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) outcome.errorText = QStringLiteral("the keyring did not answer in time");
    return outcome;
}

JobOutcome ReadEntry(const QString& service, const std::string& key) {
    auto* job = new QKeychain::ReadPasswordJob(service);
    job->setKey(QString::fromStdString(key));
    return RunJob(job);
}

class KeychainCredentialStore final : public CredentialStore {
public:
    explicit KeychainCredentialStore(QString service) : service_(std::move(service)) {}

    bool Write(const std::string& key, const std::string& secret) override {
        auto* job = new QKeychain::WritePasswordJob(service_);
        job->setKey(QString::fromStdString(key));
        job->setBinaryData(QByteArray::fromStdString(secret));
        known_.erase(key);
        if (!Check(RunJob(job), "write", key)) return false;
        known_[key] = secret;
        return true;
    }

    std::optional<std::string> Read(const std::string& key) override {
        if (const auto it = known_.find(key); it != known_.end()) return it->second;
        const JobOutcome outcome = ReadEntry(service_, key);
        if (outcome.error == QKeychain::EntryNotFound) return known_[key] = std::nullopt;
        // A failed read is not remembered: the next one asks the keyring again.
        if (!Check(outcome, "read", key)) return std::nullopt;
        return known_[key] = outcome.data.toStdString();
    }

    bool Remove(const std::string& key) override {
        auto* job = new QKeychain::DeletePasswordJob(service_);
        job->setKey(QString::fromStdString(key));
        known_.erase(key);
        const JobOutcome outcome = RunJob(job);
        if (outcome.error != QKeychain::EntryNotFound && !Check(outcome, "remove", key)) {
            return false;
        }
        known_[key] = std::nullopt;
        return true;
    }

private:
    // The log names the step and the key, never the secret.
    static bool Check(const JobOutcome& outcome, const char* step, const std::string& key) {
        if (outcome.error == QKeychain::NoError) return true;
        core::Log(std::string("Credentials: keyring ") + step + " of " + key +
                  " failed: " + outcome.errorText.toStdString());
        return false;
    }

    QString service_;
    std::map<std::string, std::optional<std::string>> known_;
};

}  // namespace

std::unique_ptr<CredentialStore> OpenSystemCredentialStore(const std::string& fallbackPath,
                                                           const std::string& scope) {
    const QString service =
        scope.empty() ? kService : kService + QStringLiteral(" ") + QString::fromStdString(scope);
    // A keyring that answers a read of an absent entry with "not found" works. Any other
    // answer (no session bus, a locked or missing collection, no backend) means there is
    // none to use; which error comes back differs by system, so every error counts.
    const JobOutcome probe = ReadEntry(service, "reefledger-probe");
    if (probe.error == QKeychain::NoError || probe.error == QKeychain::EntryNotFound) {
        core::Log("Credentials: using the system keyring");
        return std::make_unique<KeychainCredentialStore>(service);
    }
    core::Log("Credentials: no keyring answered (" + probe.errorText.toStdString() +
              "); using the file " + fallbackPath + ", readable only by this user");
    return OpenFileCredentialStore(fallbackPath);
}

}  // namespace platform
