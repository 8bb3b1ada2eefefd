// The version check: asks the log and configuration server whether this version may run.
#include <QPointer>

#include "net/busy.h"
#include "net/http_manager.h"
#include "net/request_text.h"
#include "net/transfer.h"
#include "platform/debug_log.h"

namespace {

// A copy is called, so a callback may replace itself while it runs.
void Call(const HttpManager::VoidCall& slot) {
    const auto fn = slot.function();
    if (fn) fn();
}

}  // namespace

void HttpManager::SendCheckVersion() {
    const QString url = base_url() + QStringLiteral("config/?client=") +
                        net::PercentEncodeQuery(QStringLiteral(REEF_VERSION_TEXT)) +
                        QStringLiteral("&cfg=1&platform=") + Platform();
    net::ReportBusy(true);
    SendVersionRequest(url);
    core::Log(url.toStdString());
}

engine::Task HttpManager::SendVersionRequest(QString url) {
    QPointer<HttpManager> self(this);
    auto result = platform::Http().Get(url.toStdString());
    co_await engine::UntilDone(result);
    net::ReportBusy(false);
    if (!self) co_return;
    if (net::TransferOk(*result)) {
        // Only the whole body "ok" accepts this version.
        if (result->body == "ok") {
            core::Log("CheckVersion OK");
            Call(self->VersionOkCall);
        } else {
            core::Log("CheckVersion fail");
            Call(self->VersionFailCall);
        }
    } else {
        core::Log(net::TransferError(*result));
        Call(self->NetFailCall);
    }
}
