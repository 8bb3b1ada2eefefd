// The usage log: one line of device particulars and an event, sent and forgotten.
#include <QDateTime>
#include <QPointer>

#include "core/clock.h"
#include "net/http_manager.h"
#include "net/request_text.h"
#include "net/transfer.h"
#include "platform/debug_log.h"
#include "platform/device.h"

QString HttpManager::LogLine(const QString& content) const {
    QString id = GetDeviceID();
    // Stands in for a missing id so that the ID field is not left blank.
    if (id.isEmpty()) id = QStringLiteral("testCAT");
    const core::Ticks utc = core::CurrentClock().UtcNow();
    // Subtracting the epoch moves the count's zero to 1970, and the divisor is the number of ticks
    // in a millisecond.
    const qint64 unixMs = (utc - core::kUnixEpochTicks) / (core::kTicksPerSecond / 1000);
    // Qt::UTC keeps the device's time zone out of the text: 1000 ms gives 1970-01-01 00:00:01.
    const QString when = QDateTime::fromMSecsSinceEpoch(unixMs, Qt::UTC)
                             .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const platform::DeviceFacts& device = platform::Device();
    // The event text goes last, so a "|" inside it cannot shift the fields before it.
    return QStringLiteral("UTC=") + when + QStringLiteral("|Version=") +
           QStringLiteral(REEF_VERSION_TEXT) + QStringLiteral("|ID=") + id +
           QStringLiteral("|SystemLanguage=") + QString::fromStdString(device.language) +
           QStringLiteral("|IP=") + IP() + QStringLiteral("|DeviceModel=") +
           QString::fromStdString(device.model) + QStringLiteral("|Mem=") +
           QString::number(device.memoryMB) + QStringLiteral("|") + content;
}

void HttpManager::SendLog(const QString& content) {
    // The line itself contains "|", "=" and spaces, so all of it is encoded to arrive as the one
    // data value.
    const QString url =
        base_url() + QStringLiteral("log/?data=") + net::PercentEncodeQuery(LogLine(content));
    SendRequest(url);
    core::Log(url.toStdString());
}

void HttpManager::SendHeartBeat() { SendLog(QStringLiteral("HeartBeat")); }

void HttpManager::SendLogin() { SendLog(QStringLiteral("Login")); }

// The URL is taken by value because the coroutine outlives SendLog's local string. Nothing of this
// object is used after the wait, so no QPointer guard is needed here, unlike in
// SendVersionRequest.
engine::Task HttpManager::SendRequest(QString url) {
    auto result = platform::Http().Get(url.toStdString());
    co_await engine::UntilDone(result);
    if (net::TransferOk(*result)) {
        core::Log("SendRequest ok");
    } else {
        core::Log(net::TransferError(*result));
    }
}

QString HttpManager::IP() const {
    // The platform lists every interface's IPv4 unicast addresses in its own order, loopback
    // included; the last one met is the one reported.
    const auto& addresses = platform::Device().ipv4Unicast;
    // Without an address the log line keeps its IP field, with nothing after the "=".
    return addresses.empty() ? QString() : QString::fromStdString(addresses.back());
}

QString HttpManager::GetDeviceID() const {
    return QString::fromStdString(platform::Device().uniqueId);
}

QString HttpManager::Platform() const { return QStringLiteral("android"); }
