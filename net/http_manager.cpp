#include "net/http_manager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <optional>

#include "net/busy.h"
#include "net/region.h"
#include "net/request_text.h"
#include "net/transfer.h"
#include "platform/debug_log.h"
#include "records/data_msg.h"

namespace {

std::unique_ptr<HttpManager>& Instance() {
    static std::unique_ptr<HttpManager> instance;
    return instance;
}

void Log(const QString& line) { core::Log(line.toStdString()); }

QString RootUrl(int port) {
    return QStringLiteral("https://%1:%2/").arg(net::RegionHost(net::RegionIsCn())).arg(port);
}

// The reply record of a completed transfer's body; nothing when the body is not a JSON object
// with a text code. A data that is missing or not a text reads as empty.
std::optional<Data_Msg> ReadReply(const std::string& body) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(body), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject object = doc.object();
    const QJsonValue code = object.value(QLatin1String("code"));
    if (!code.isString()) return std::nullopt;
    Data_Msg reply;
    reply.code = code.toString().toStdString();
    reply.data = object.value(QLatin1String("data")).toString().toStdString();
    return reply;
}

}  // namespace

HttpManager& HttpManager::G() {
    auto& instance = Instance();
    if (!instance) instance.reset(new HttpManager());
    return *instance;
}

void HttpManager::Reset() { Instance().reset(); }

QString HttpManager::base_url() const { return RootUrl(kLogPort); }

QString HttpManager::strServerUrl() const { return RootUrl(kAccountPort); }

void HttpManager::SendMsgToServer(const QString& strContent, enum_Msg In) {
    net::ReportBusy(true);
    SendToSever(strServerUrl() + strContent, In);
}

void HttpManager::PostMsgToServer(const QString& strContent, const QString& strCmd, enum_Msg In) {
    net::ReportBusy(true);
    PostToServer(strServerUrl() + strCmd, strContent, In);
}

engine::Task HttpManager::SendToSever(QString url, enum_Msg In) {
    QPointer<HttpManager> self(this);
    const QString sent = net::EncodeRequestQuery(url);
    Log(net::EncodeRequestQuery(net::WithoutSecrets(url)));
    auto result = platform::Http().Get(sent.toStdString());
    co_await engine::UntilDone(result);
    if (self) self->FinishAccountRequest(*result, In);
}

engine::Task HttpManager::PostToServer(QString strurl, QString strContent, enum_Msg In) {
    QPointer<HttpManager> self(this);
    Log(QStringLiteral("Post: ") + net::WithoutSecrets(strContent));
    auto result =
        platform::Http().Post(strurl.toStdString(), strContent.toStdString(), "application/json");
    co_await engine::UntilDone(result);
    if (self) self->FinishAccountRequest(*result, In);
}

void HttpManager::FinishAccountRequest(const platform::HttpResult& result, enum_Msg In) {
    net::ReportBusy(false);
    Log(QString::fromStdString(result.resultName));
    if (!net::TransferOk(result)) {
        core::Log(net::TransferError(result));
        ResponseMsg(false, static_cast<int>(In), QStringLiteral("106"));
        return;
    }
    Log(QStringLiteral("SendRequest ok"));
    const std::optional<Data_Msg> reply = ReadReply(result.body);
    if (!reply) {
        // An error page or an empty body delivered with a success status: the sender still
        // gets its one outcome, the network-failure notice.
        Log(QStringLiteral("Reply is not a reply record"));
        ResponseMsg(false, static_cast<int>(In), QStringLiteral("106"));
        return;
    }
    if (reply->code == "200") {
        ResponseMsg(true, static_cast<int>(In), QString::fromStdString(reply->data));
    } else {
        ResponseMsg(false, static_cast<int>(In), QString::fromStdString(reply->code));
    }
}

HttpManager::ResultCall* HttpManager::SlotOf(int In) {
    switch (In) {
        case 0:
            return &LoginCall;
        case 1:
            return &GetCodeCall;
        case 2:
            return &ChangePassWorldCall;
        case 3:
            return &UPLoadCall;
        case 4:
            return &DownLoadCall;
        case 5:
            return &DelCall;
        default:
            return nullptr;
    }
}

void HttpManager::ResponseMsg(bool bResult, int In, const QString& strMsg) {
    ResultCall* slot = SlotOf(In);
    if (slot == nullptr) return;
    // Called through a copy, so a handler may assign its own slot while it runs; the slot is
    // emptied afterwards unless that handler put a new one in it for a request it sent.
    const auto handler = slot->function();
    const unsigned generation = slot->generation();
    QPointer<HttpManager> self(this);
    if (handler) handler(bResult, strMsg);
    if (self && slot->generation() == generation) *slot = nullptr;
}
