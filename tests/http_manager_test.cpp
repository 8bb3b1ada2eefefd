// The server link's account requests end to end: URLs per region, the reply table, dispatch to
// the one-shot slots, the busy panel and the log lines. Precise faults come from an in-process
// stub; the templates and the values are checked against the real server too.
#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <atomic>
#include <future>
#include <optional>

#include "net/request_text.h"
#include "server/server.h"
#include "tests/http_manager_fixture.h"

namespace reef_test {
namespace {

using ::testing::ElementsAre;
using Outcome = std::pair<bool, std::string>;

// Records every outcome a slot receives.
struct Receiver {
    std::vector<Outcome> got;
    auto Handler() {
        return [this](bool ok, const QString& text) { got.emplace_back(ok, text.toStdString()); };
    }
};

std::string DecodedQuery(const std::string& target) {
    const auto mark = target.find('?');
    if (mark == std::string::npos) return {};
    return QUrl::fromPercentEncoding(QByteArray::fromStdString(target.substr(mark + 1)))
        .toStdString();
}

class HttpManagerStubTest : public NetTest {
protected:
    // A stub on a region's host answering with status and body; an upload waits for the gate
    // when one is given, so that a test decides which reply comes first.
    std::unique_ptr<StubServer> Stub(const std::string& host, int status, std::string body,
                                     std::shared_future<void> uploadGate = {}) {
        auto stub = std::make_unique<StubServer>(
            host, HttpManager::kAccountPort, NetHosts::Get().cert,
            [status, body, uploadGate](const httplib::Request& req, httplib::Response& res) {
                if (req.path == "/saveData" && uploadGate.valid()) uploadGate.wait();
                res.status = status;
                res.set_content(body, "application/json");
            });
        EXPECT_TRUE(stub->Listening());
        return stub;
    }

    Outcome LoginOnce() {
        Receiver receiver;
        HttpManager& http = HttpManager::G();
        http.LoginCall = nullptr;
        http.LoginCall = receiver.Handler();
        http.SendMsgToServer(net::LoginRequest("a@b.c", "pw"), enum_Msg::Login);
        EXPECT_TRUE(receiver.got.empty()) << "an outcome arrived inside the call that sent it";
        EXPECT_TRUE(RunIdle());
        EXPECT_EQ(receiver.got.size(), 1u);
        return receiver.got.empty() ? Outcome{} : receiver.got.front();
    }
};

TEST_F(HttpManagerStubTest, UrlsFollowTheLanguageAtEveryRead) {
    const NetHosts& hosts = NetHosts::Get();
    HttpManager& http = HttpManager::G();
    EXPECT_EQ(http.base_url().toStdString(), "https://" + hosts.en + ":11446/");
    EXPECT_EQ(http.strServerUrl().toStdString(), "https://" + hosts.en + ":12342/");
    Data_Center::Instance().ChangeLanuage(enum_Language::CN, false);
    EXPECT_EQ(http.base_url().toStdString(), "https://" + hosts.cn + ":11446/");
    EXPECT_EQ(http.strServerUrl().toStdString(), "https://" + hosts.cn + ":12342/");
    // Without a run's setting the build's hosts stand.
    platform::SetServers({});
    EXPECT_EQ(http.strServerUrl().toStdString(),
              std::string("https://") + REEF_HOST_CN + ":12342/");
}

TEST_F(HttpManagerStubTest, RequestUnderWayKeepsItsRegion) {
    const NetHosts& hosts = NetHosts::Get();
    auto en = Stub(hosts.en, 200, R"({"code":"200","data":"en"})");
    auto cn = Stub(hosts.cn, 200, R"({"code":"200","data":"cn"})");
    Receiver first, second;
    HttpManager& http = HttpManager::G();
    Data_Center::Instance().ChangeLanuage(enum_Language::CN, false);
    http.DownLoadCall = first.Handler();
    http.SendMsgToServer(net::DownloadRequest("a@b.c", "pw"), enum_Msg::DownLoad);
    Data_Center::Instance().ChangeLanuage(enum_Language::EN, false);
    http.LoginCall = second.Handler();
    http.SendMsgToServer(net::LoginRequest("a@b.c", "pw"), enum_Msg::Login);
    ASSERT_TRUE(RunIdle());
    EXPECT_THAT(first.got, ElementsAre(Outcome{true, "cn"}));
    EXPECT_THAT(second.got, ElementsAre(Outcome{true, "en"}));
    EXPECT_EQ(cn->Targets().size(), 1u);
    EXPECT_EQ(en->Targets().size(), 1u);
}

TEST_F(HttpManagerStubTest, ReplyTable) {
    struct Case {
        int status;
        const char* body;
        Outcome expected;
    };
    const Case cases[] = {
        {200, R"({"code":"200","data":"638000000000000000"})", {true, "638000000000000000"}},
        {200, R"({"code":"200"})", {true, ""}},
        {200, R"({"code":"302","data":"ignored"})", {false, "302"}},
        {200, R"({"code":"200 ","data":"x"})", {false, "200 "}},
        {200, R"({"code":"0200","data":"x"})", {false, "0200"}},
        // A status of 400 or above is a failed transfer; its body is not read.
        {500, R"({"code":"200","data":"x"})", {false, "106"}},
        {404, R"({"code":"200","data":"x"})", {false, "106"}},
        {413, "", {false, "106"}},
        // Bodies that are no reply record still give exactly one outcome.
        {200, "OK", {false, "106"}},
        {200, "", {false, "106"}},
        {200, R"({"code":200,"data":"x"})", {false, "106"}},
        {200, R"(["200"])", {false, "106"}},
        {200, R"({"code":"200","data":"x"} trailing)", {false, "106"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        auto stub = Stub(NetHosts::Get().en, c.status, c.body);
        EXPECT_EQ(LoginOnce(), c.expected);
    }
}

TEST_F(HttpManagerStubTest, FailedTransfersLogNoPassword) {
    // Qt's error texts name the whole URL, and a GET request's query carries the password.
    for (int status : {500, 404}) {
        SCOPED_TRACE(status);
        auto stub = Stub(NetHosts::Get().en, status, "failed");
        Receiver receiver;
        HttpManager& http = HttpManager::G();
        http.LoginCall = nullptr;
        http.LoginCall = receiver.Handler();
        http.SendMsgToServer(net::LoginRequest("a@b.c", "Sup3rSecret"), enum_Msg::Login);
        ASSERT_TRUE(RunIdle());
        EXPECT_THAT(receiver.got, ElementsAre(Outcome{false, "106"}));
    }
    EXPECT_TRUE(LoggedContaining("creatRole"));
    for (const auto& line : log_) EXPECT_EQ(line.find("Sup3rSecret"), std::string::npos) << line;
}

TEST_F(HttpManagerStubTest, NoServerIsTheNetworkFailure) {
    platform::SetServers({NetHosts::Get().none, NetHosts::Get().none, NetHosts::Get().cert.caFile});
    EXPECT_EQ(LoginOnce(), (Outcome{false, "106"}));
}

TEST_F(HttpManagerStubTest, UntrustedCertificateIsTheNetworkFailure) {
    auto stub = Stub(NetHosts::Get().en, 200, R"({"code":"200","data":"x"})");
    platform::SetCaFile("");  // the system store does not know the test CA
    EXPECT_EQ(LoginOnce(), (Outcome{false, "106"}));
    EXPECT_TRUE(platform::SetCaFile(NetHosts::Get().cert.caFile));
}

TEST_F(HttpManagerStubTest, TwoLoginsInFlightReachTheLastHandlerOnce) {
    auto stub = Stub(NetHosts::Get().en, 200, R"({"code":"200","data":"7"})");
    Receiver startup, manual;
    HttpManager& http = HttpManager::G();
    http.LoginCall = nullptr;
    http.LoginCall = startup.Handler();
    http.SendMsgToServer(net::LoginRequest("a@b.c", "pw"), enum_Msg::Login);
    http.LoginCall = nullptr;
    http.LoginCall = manual.Handler();
    http.SendMsgToServer(net::LoginRequest("a@b.c", "pw"), enum_Msg::Login);
    ASSERT_TRUE(RunIdle());
    EXPECT_TRUE(startup.got.empty());
    EXPECT_THAT(manual.got, ElementsAre(Outcome{true, "7"}));
    EXPECT_EQ(stub->Targets().size(), 2u);
}

TEST_F(HttpManagerStubTest, ResetDropsTheRepliesInFlight) {
    auto stub = Stub(NetHosts::Get().en, 200, R"({"code":"200","data":"1"})");
    Receiver old, fresh;
    HttpManager::G().LoginCall = old.Handler();
    HttpManager::G().SendMsgToServer(net::LoginRequest("a@b.c", "pw"), enum_Msg::Login);
    HttpManager::G().VersionOkCall = [&old] { old.got.emplace_back(true, "version"); };
    HttpManager::G().SendCheckVersion();
    HttpManager::Reset();
    HttpManager::G().LoginCall = fresh.Handler();
    ASSERT_TRUE(RunIdle());
    EXPECT_TRUE(old.got.empty());
    EXPECT_TRUE(fresh.got.empty());
}

TEST_F(HttpManagerStubTest, DispatchIsOneShotPerKind) {
    HttpManager& http = HttpManager::G();
    Receiver kinds[6];
    http.LoginCall = kinds[0].Handler();
    http.GetCodeCall = kinds[1].Handler();
    http.ChangePassWorldCall = kinds[2].Handler();
    http.UPLoadCall = kinds[3].Handler();
    http.DownLoadCall = kinds[4].Handler();
    http.DelCall = kinds[5].Handler();
    http.ResponseMsg(true, 6, "x");
    http.ResponseMsg(true, -1, "x");
    for (const Receiver& r : kinds) EXPECT_TRUE(r.got.empty());
    for (int kind = 0; kind < 6; ++kind) {
        http.ResponseMsg(kind % 2 == 0, kind, QString::number(kind));
        http.ResponseMsg(true, kind, "again");  // the slot is empty now: dropped
    }
    for (int kind = 0; kind < 6; ++kind) {
        EXPECT_THAT(kinds[kind].got, ElementsAre(Outcome{kind % 2 == 0, std::to_string(kind)}));
    }
    // A handler that registers a new handler for a request it sends keeps that registration.
    Receiver next;
    http.LoginCall = [&](bool, const QString&) {
        http.LoginCall = nullptr;
        http.LoginCall = next.Handler();
    };
    http.ResponseMsg(false, 0, "302");
    http.ResponseMsg(true, 0, "1");
    EXPECT_THAT(next.got, ElementsAre(Outcome{true, "1"}));
}

TEST_F(HttpManagerStubTest, ValuesReachTheServerExactly) {
    auto stub = Stub(NetHosts::Get().en, 200, R"({"code":"200","data":"1"})");
    const QString password = QString::fromUtf8("q\"b\\s #&%+ %41=é");
    Receiver login, upload;
    HttpManager& http = HttpManager::G();
    http.LoginCall = login.Handler();
    http.SendMsgToServer(net::LoginRequest("a@b.c", password), enum_Msg::Login);
    http.UPLoadCall = upload.Handler();
    const QString body = net::UploadBody("a@b.c", password, "QUJD+/==", "638000000000000001");
    http.PostMsgToServer(body, net::kCmdUpload, enum_Msg::UpLoad);
    ASSERT_TRUE(RunIdle());
    ASSERT_EQ(login.got.size(), 1u);
    ASSERT_EQ(upload.got.size(), 1u);
    const auto targets = stub->Targets();
    const auto bodies = stub->Bodies();
    ASSERT_EQ(targets.size(), 2u);
    // The transfers run side by side; find each by its path.
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].rfind("/creatRole?", 0) == 0) {
            EXPECT_EQ(DecodedQuery(targets[i]),
                      net::LoginRequest("a@b.c", password).mid(10).toStdString());
        } else {
            EXPECT_EQ(targets[i], "/saveData");
            EXPECT_EQ(bodies[i], body.toStdString());
        }
    }
    // The log keeps the requests, never the password.
    EXPECT_TRUE(LoggedContaining("creatRole?"));
    EXPECT_TRUE(LoggedContaining("Post: {\"email\":\"a@b.c\",\"passWord\":\"***\""));
    for (const auto& line : log_) {
        EXPECT_EQ(line.find("q\\\"b"), std::string::npos) << line;
        EXPECT_EQ(line.find("q%5C%22b"), std::string::npos) << line;
        EXPECT_EQ(line.find("%22q%22"), std::string::npos) << line;
    }
    EXPECT_TRUE(Logged("SendRequest ok"));
    EXPECT_TRUE(Logged("Success"));
}

TEST_F(HttpManagerStubTest, BusyPanelShowsUntilTheFirstReply) {
    std::promise<void> gate;
    auto stub = Stub(NetHosts::Get().en, 200, R"({"code":"200","data":"1"})",
                     gate.get_future().share());
    // Declared after the stub, so it goes first: a test that stops early still lets the
    // stub's waiting upload end.
    std::promise<void> openGate = std::move(gate);
    BusyScene scene;
    CountingPanel* wait = scene.wait;
    HttpManager& http = HttpManager::G();
    http.SendMsgToServer(net::LoginRequest("a@b.c", "pw"), enum_Msg::Login);
    EXPECT_EQ(wait->opened, 1);
    http.PostMsgToServer(net::UploadBody("a@b.c", "pw", "", "1"), net::kCmdUpload,
                         enum_Msg::UpLoad);
    EXPECT_EQ(wait->opened, 2);
    int closedAtFirstReply = -1;
    http.LoginCall = [&](bool, const QString&) { closedAtFirstReply = wait->closed; };
    http.UPLoadCall = [&](bool, const QString&) { closedAtFirstReply = wait->closed; };
    ASSERT_TRUE(RunUntil([&] { return wait->closed >= 1; }));
    EXPECT_EQ(wait->closed, 1);  // the second transfer is still under way
    openGate.set_value();        // now the upload is answered
    ASSERT_TRUE(RunIdle());
    EXPECT_EQ(wait->closed, 2);
    EXPECT_EQ(closedAtFirstReply, 2);  // hidden before the outcome is handed on
}

// A server that takes the connection and then never says a word: both the account request
// and the version check end as failed transfers, the account request with "106", instead of
// leaving the busy sign turning for ever.
TEST_F(HttpManagerStubTest, AServerThatNeverAnswersEndsAsANetworkFailure) {
    std::vector<std::unique_ptr<QTcpServer>> listeners;
    QList<QTcpSocket*> held;
    for (int port : {HttpManager::kAccountPort, HttpManager::kLogPort}) {
        auto listener = std::make_unique<QTcpServer>();
        ASSERT_TRUE(listener->listen(QHostAddress(QString::fromStdString(NetHosts::Get().en)),
                                     static_cast<quint16>(port)));
        QObject::connect(listener.get(), &QTcpServer::newConnection, listener.get(),
                         [l = listener.get(), &held] {
                             while (QTcpSocket* socket = l->nextPendingConnection())
                                 held.append(socket);  // kept open, never read or answered
                         });
        listeners.push_back(std::move(listener));
    }
    BusyScene scene;
    Receiver receiver;
    HttpManager& http = HttpManager::G();
    http.LoginCall = receiver.Handler();
    bool netFailed = false;
    http.NetFailCall = [&netFailed] { netFailed = true; };
    http.SendMsgToServer(net::LoginRequest("a@b.c", "pw"), enum_Msg::Login);
    http.SendCheckVersion();
    ASSERT_TRUE(RunUntil([&] { return !receiver.got.empty() && netFailed; },
                         platform::kTransferTimeoutMs * 3));
    EXPECT_FALSE(held.isEmpty()) << "the connections were taken";
    EXPECT_THAT(receiver.got, ElementsAre(Outcome{false, "106"}));
    ASSERT_TRUE(RunIdle());
    EXPECT_FALSE(scene.wait->isVisible());
    EXPECT_EQ(scene.wait->opened, scene.wait->closed);
}

// The templates against the real account server: the login creates the account, and every
// request kind is read the way it was written.
class HttpManagerServerTest : public NetTest {
protected:
    // One server for the suite: stopping waits for the connections the client keeps alive.
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir();
        reef::server::ServerOptions options;
        options.dataDir = dir_->path().toStdString();
        options.bindAddress = NetHosts::Get().real;
        options.tlsCert = NetHosts::Get().cert.certFile;
        options.tlsKey = NetHosts::Get().cert.keyFile;
        server_ = new reef::server::Server(options);
        if (!server_->Start(&startError_)) startError_ += " (server did not start)";
    }
    static void TearDownTestSuite() {
        server_->Stop();
        delete server_;
        delete dir_;
    }
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(startError_.empty()) << startError_;
        const NetHosts& hosts = NetHosts::Get();
        platform::SetServers({hosts.real, hosts.real, hosts.cert.caFile});
    }

    Outcome Send(enum_Msg kind, const QString& request) {
        Receiver receiver;
        HttpManager& http = HttpManager::G();
        HttpManager::ResultCall* byKind[] = {&http.LoginCall,           &http.GetCodeCall,
                                             &http.ChangePassWorldCall, &http.UPLoadCall,
                                             &http.DownLoadCall,        &http.DelCall};
        HttpManager::ResultCall& slot = *byKind[static_cast<int>(kind)];
        slot = nullptr;
        slot = receiver.Handler();
        if (kind == enum_Msg::UpLoad) {
            http.PostMsgToServer(request, net::kCmdUpload, kind);
        } else {
            http.SendMsgToServer(request, kind);
        }
        EXPECT_TRUE(RunIdle());
        EXPECT_EQ(receiver.got.size(), 1u);
        return receiver.got.empty() ? Outcome{} : receiver.got.front();
    }

    static inline QTemporaryDir* dir_ = nullptr;
    static inline reef::server::Server* server_ = nullptr;
    static inline std::string startError_;
};

TEST_F(HttpManagerServerTest, AccountRoundTripWithAwkwardPassword) {
    const QString email = "keeper@example.com";
    const QString password = QString::fromUtf8("q\"b\\s #&%+ %41é");
    const Outcome created = Send(enum_Msg::Login, net::LoginRequest(email, password));
    EXPECT_TRUE(created.first) << created.second;
    // The same password logs in again: the server read it exactly as it was typed.
    EXPECT_TRUE(Send(enum_Msg::Login, net::LoginRequest(email, password)).first);
    const Outcome wrong = Send(enum_Msg::Login, net::LoginRequest(email, password + "x"));
    EXPECT_FALSE(wrong.first);
    EXPECT_NE(wrong.second, "106");  // a refusal code, not a failed transfer

    const QString blob = "eyJOb3dMYW5ndWFlIjoyfQ==";
    const Outcome saved =
        Send(enum_Msg::UpLoad, net::UploadBody(email, password, blob, "638000000000000042"));
    EXPECT_EQ(saved, (Outcome{true, "638000000000000042"}));
    EXPECT_EQ(Send(enum_Msg::DownLoad, net::DownloadRequest(email, password)),
              (Outcome{true, blob.toStdString()}));
    EXPECT_EQ(Send(enum_Msg::Login, net::LoginRequest(email, password)),
              (Outcome{true, "638000000000000042"}));
    EXPECT_FALSE(Send(enum_Msg::DownLoad, net::DownloadRequest(email, "nope")).first);
    EXPECT_TRUE(Send(enum_Msg::Del, net::DeleteRequest(email, password)).first);
    // Gone: the next login makes a new account with no backup.
    EXPECT_TRUE(Send(enum_Msg::Login, net::LoginRequest(email, "other")).first);
}

// The six digits of the newest code mail in the server's outbox, empty when there is none.
std::string CodeFromOutbox(const QString& outbox) {
    const QDir dir(outbox);
    const QStringList mails = dir.entryList(QDir::Files, QDir::Time);
    if (mails.isEmpty()) return {};
    QFile file(dir.filePath(mails.front()));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray message = file.readAll();
    const qsizetype bodyAt = message.indexOf("\r\n\r\n");
    const QString body = QString::fromUtf8(QByteArray::fromBase64(message.mid(bodyAt + 4)));
    const QRegularExpressionMatch match = QRegularExpression("\\b(\\d{6})\\b").match(body);
    return match.hasMatch() ? match.captured(1).toStdString() : std::string();
}

TEST_F(HttpManagerServerTest, PasswordResetByMailedCode) {
    const QString email = "reset@example.com";
    ASSERT_TRUE(Send(enum_Msg::Login, net::LoginRequest(email, "old")).first);
    EXPECT_TRUE(Send(enum_Msg::GetCode, net::GetCodeRequest(email, "EN")).first);
    // The server sends code mails from a queue, after its answer.
    server_->FlushMail();
    const std::string code = CodeFromOutbox(dir_->filePath("outbox"));
    ASSERT_EQ(code.size(), 6u);
    std::string wrong = code;
    wrong[5] = wrong[5] == '0' ? '1' : '0';
    const Outcome bad = Send(enum_Msg::ChangePassWorld,
                             net::ChangePasswordRequest(email, QString::fromStdString(wrong), "n"));
    EXPECT_FALSE(bad.first);
    EXPECT_NE(bad.second, "106");
    const QString newPassword = QString::fromUtf8("n\"e w&%");
    EXPECT_TRUE(Send(enum_Msg::ChangePassWorld,
                     net::ChangePasswordRequest(email, QString::fromStdString(code), newPassword))
                    .first);
    EXPECT_FALSE(Send(enum_Msg::Login, net::LoginRequest(email, "old")).first);
    EXPECT_TRUE(Send(enum_Msg::Login, net::LoginRequest(email, newPassword)).first);
    // Neither the code nor the passwords reach the debug log.
    EXPECT_TRUE(LoggedContaining("verificationCode%22%3A%22%2A%2A%2A%22"));
    for (const auto& line : log_) {
        EXPECT_EQ(line.find("%3A%22" + code), std::string::npos) << line;
        EXPECT_EQ(line.find("%3A%22" + wrong), std::string::npos) << line;
        EXPECT_EQ(line.find("n%5C%22e"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace reef_test
