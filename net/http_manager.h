#pragma once
// The app's one link to the account server and to the log and configuration server: request
// URLs for the current language's region, the account requests and their replies, the version
// check and the usage log. Every request runs as a task on the frame loop; its outcome reaches
// the callback of its kind on a later frame.
#include <QObject>
#include <QString>
#include <memory>

#include "engine/task.h"
#include "net/callback_slot.h"
#include "platform/http.h"
#include "records/enums.h"

class HttpManager : public QObject {
    Q_OBJECT
public:
    using VoidCall = net::CallbackSlot<void()>;
    using ResultCall = net::CallbackSlot<void(bool, const QString&)>;

    static constexpr int kLogPort = 11446;
    static constexpr int kAccountPort = 12342;

    // The single instance, made on first use.
    static HttpManager& G();
    // Drops the instance (tests); the next G() makes a fresh one with empty slots.
    static void Reset();

    // Version check outcomes; read when the reply arrives, kept after use.
    VoidCall NetFailCall;
    VoidCall VersionFailCall;
    VoidCall VersionOkCall;
    // One-shot receivers of the six account request kinds.
    ResultCall LoginCall;
    ResultCall GetCodeCall;
    ResultCall ChangePassWorldCall;
    ResultCall UPLoadCall;
    ResultCall DownLoadCall;
    ResultCall DelCall;

    // "https://HOST:11446/" and "https://HOST:12342/" for the current language's region.
    QString base_url() const;
    QString strServerUrl() const;

    // strContent is "command?json"; the text after "?" is percent-encoded into the URL.
    void SendMsgToServer(const QString& strContent, enum_Msg In);
    // strContent is the JSON body posted to strServerUrl + strCmd.
    void PostMsgToServer(const QString& strContent, const QString& strCmd, enum_Msg In);
    engine::Task SendToSever(QString url, enum_Msg In);
    engine::Task PostToServer(QString strurl, QString strContent, enum_Msg In);
    // Hands an outcome to the slot of kind In and empties it; a kind outside 0..5 does nothing.
    void ResponseMsg(bool bResult, int In, const QString& strMsg);

    void SendCheckVersion();
    engine::Task SendVersionRequest(QString url);

    void SendLog(const QString& content);
    void SendHeartBeat();
    void SendLogin();
    engine::Task SendRequest(QString url);
    // The usage log line for event content, as SendLog sends it.
    QString LogLine(const QString& content) const;

    QString IP() const;
    QString GetDeviceID() const;
    QString Platform() const;

private:
    HttpManager() = default;
    ResultCall* SlotOf(int In);
    // Steps after an account transfer ended: hide the busy panel, log, read the reply, dispatch.
    void FinishAccountRequest(const platform::HttpResult& result, enum_Msg In);
};
