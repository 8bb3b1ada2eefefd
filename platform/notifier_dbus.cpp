// Notices on the freedesktop notification service over Qt D-Bus. Every call is asynchronous:
// the reply (the notice's number) arrives later, and only numbers this notifier was given map
// back to a notice, so an action signal for any other notice is ignored.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEventLoop>
#include <QGuiApplication>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <map>
#include <mutex>
#include <optional>

#include "platform/debug_log.h"
#include "platform/notifier.h"

namespace platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// Keeps the service's numbers for the notices it has raised in two maps. Show sends the number
// known for a key, or 0 for a new notice; the reply fills both maps; ActionInvoked turns a number
// back into a key; NotificationClosed forgets it. With key "sync" answered by 7, the next Show of
// "sync" sends 7 and so replaces the notice on screen. Replies and signals arrive through the
// event loop.
class DesktopNotifier final : public QObject, public Notifier {
    Q_OBJECT
public:
    DesktopNotifier(std::string appName, std::string address)
        : appName_(QString::fromStdString(appName)), address_(QString::fromStdString(address)) {}

    ~DesktopNotifier() override {
        // Only the connection opened for an address is this object's own; the session bus is
        // shared by the whole process.
        if (!address_.isEmpty()) QDBusConnection::disconnectFromBus(connectionName_);
    }

    void Show(const Notice& notice) override {
        if (!Connect()) return;
        QStringList actions;
        for (const auto& [name, label] : notice.actions)
            actions << QString::fromStdString(name) << QString::fromStdString(label);
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Notify");
        const auto shown = shown_.find(notice.key);
        const uint replaces = shown == shown_.end() ? 0u : shown->second;
        // The desktop entry lets the desktop show the app's icon and name with the notice.
        QVariantMap hints;
        if (const QString entry = QGuiApplication::desktopFileName(); !entry.isEmpty())
            hints.insert(QStringLiteral("desktop-entry"), entry);
        // Order and types follow the service's Notify signature, which is why replaces is a uint;
        // the final -1 leaves the time on screen to the service.
        call << appName_ << replaces << QString() << QString::fromStdString(notice.title)
             << QString::fromStdString(notice.body) << actions << hints << -1;
        auto* watcher = new QDBusPendingCallWatcher(connection_->asyncCall(call), this);
        ++pending_;
        // The reply comes after Show has returned, when notice may be gone.
        const std::string key = notice.key;
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this, key](QDBusPendingCallWatcher* w) {
                    // An error counts as an answer too. quit only marks the loop, so the maps
                    // below are still filled before Settle returns.
                    if (--pending_ == 0 && settling_) settling_->quit();
                    const QDBusPendingReply<uint> reply = *w;
                    w->deleteLater();
                    if (reply.isError()) {
                        TellOnce("the notification service did not answer (" +
                                 reply.error().message().toStdString() + ")");
                        return;
                    }
                    shown_[key] = reply.value();
                    keys_[reply.value()] = key;
                });
    }

    void Settle(int timeoutMs) override {
        if (pending_ == 0) return;
        QEventLoop loop;
        // Points at a local, so it is cleared before returning: a reply after a timeout must not
        // touch it.
        settling_ = &loop;
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        settling_ = nullptr;
    }

private slots:
    void ActionInvoked(uint id, const QString& action) {
        const auto it = keys_.find(id);
        if (it == keys_.end() || !onAction) return;
        // A copy, since onAction may run the event loop, and NotificationClosed would then erase
        // the entry.
        const std::string key = it->second;
        onAction(key, action.toStdString());
    }

    void NotificationClosed(uint id, uint reason) {
        (void)reason;
        const auto it = keys_.find(id);
        if (it == keys_.end()) return;
        // shown_ goes first, because its key is read through the keys_ entry. A later Show of this
        // key starts a new notice.
        shown_.erase(it->second);
        keys_.erase(it);
    }

private:
    // The bus, reached once; false (told once) when there is none.
    bool Connect() {
        // The connection is made once; after a failure later notices are dropped here without
        // another try.
        if (connection_) return connection_->isConnected();
        connection_.emplace(address_.isEmpty()
                                ? QDBusConnection::sessionBus()
                                : QDBusConnection::connectToBus(address_, connectionName_));
        if (!connection_->isConnected()) {
            TellOnce("no session bus (" + connection_->lastError().message().toStdString() + ")");
            return false;
        }
        // Signals are taken only from the service's owner, and only for its own notices.
        connection_->connect(kService, kPath, kInterface, "ActionInvoked", this,
                             SLOT(ActionInvoked(uint, QString)));
        // SLOT names the slot as text that Qt looks up at run time, so it has to match the slot's
        // declaration.
        connection_->connect(kService, kPath, kInterface, "NotificationClosed", this,
                             SLOT(NotificationClosed(uint, uint)));
        return true;
    }

    // One flag covers both causes, a missing bus and an error reply, so a notifier logs at most
    // one such line.
    void TellOnce(const std::string& why) {
        if (told_) return;
        told_ = true;
        core::Log("Notify: " + why + "; desktop notifications are off");
    }

    const QString appName_;
    const QString address_;
    const QString connectionName_ = QStringLiteral("reefledger-notices");
    std::optional<QDBusConnection> connection_;
    std::map<std::string, uint> shown_;  // notice key -> the service's number
    std::map<uint, std::string> keys_;   // the service's number -> notice key
    int pending_ = 0;
    QEventLoop* settling_ = nullptr;  // Settle's loop while it waits
    bool told_ = false;
};

class NoNotifier final : public Notifier {
public:
    void Show(const Notice&) override {}
};

std::mutex notifierMutex;
std::unique_ptr<Notifier>& Installed() {
    static std::unique_ptr<Notifier> installed;
    return installed;
}

}  // namespace

std::unique_ptr<Notifier> MakeDesktopNotifier(std::string appName, std::string address) {
    return std::make_unique<DesktopNotifier>(std::move(appName), std::move(address));
}

Notifier& Notifications() {
    std::lock_guard lock(notifierMutex);
    auto& installed = Installed();
    // Also reached after SetNotifications was given null, so callers still get a notifier.
    if (!installed) installed = std::make_unique<NoNotifier>();
    return *installed;
}

void SetNotifications(std::unique_ptr<Notifier> notifier) {
    // Declared before the lock, so it is destroyed after the unlock: the old notifier's destructor
    // then runs without the mutex, which Notifications also takes.
    std::unique_ptr<Notifier> old;
    std::lock_guard lock(notifierMutex);
    old = std::move(Installed());
    Installed() = std::move(notifier);
}

}  // namespace platform

#include "notifier_dbus.moc"
