#pragma once
// A private session bus for one test (dbus-daemon --session) and a small notification service
// on it that owns org.freedesktop.Notifications and records every notice it is sent. It runs
// in the test's own process, on a connection of its own, and answers as the event loop turns.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QVariantMap>
#include <vector>

struct RecordedNotice {
    uint id = 0;
    uint replaces = 0;
    QString summary;
    QString body;
    QStringList actions;
};

class NotificationRecorder : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    explicit NotificationRecorder(const QString& address)
        : bus_(QDBusConnection::connectToBus(address, "notification-recorder")) {
        bus_.registerObject("/org/freedesktop/Notifications", this,
                            QDBusConnection::ExportAllSlots);
        owns_ = bus_.registerService("org.freedesktop.Notifications");
    }
    ~NotificationRecorder() override {
        QDBusConnection::disconnectFromBus("notification-recorder");
    }
    bool Owns() const { return owns_; }

    // The user picks action on notice id.
    void Invoke(uint id, const QString& action) {
        QDBusMessage signal = QDBusMessage::createSignal(
            "/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked");
        signal << id << action;
        bus_.send(signal);
    }

    std::vector<RecordedNotice> notices;

public slots:
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints,
                int timeout) {
        (void)app, (void)icon, (void)hints, (void)timeout;
        const uint id = replaces ? replaces : ++last_;
        notices.push_back({id, replaces, summary, body, actions});
        return id;
    }
    QStringList GetCapabilities() { return {"actions", "body"}; }

private:
    QDBusConnection bus_;
    bool owns_ = false;
    uint last_ = 0;
};

// dbus-daemon --session of the test's own, stopped with the object.
class PrivateBus {
public:
    PrivateBus() {
        daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (daemon_.waitForStarted(5000) && daemon_.waitForReadyRead(5000))
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus() {
        daemon_.terminate();
        if (!daemon_.waitForFinished(3000)) daemon_.kill();
        daemon_.waitForFinished();
    }
    const QString& Address() const { return address_; }

private:
    QProcess daemon_;
    QString address_;
};
