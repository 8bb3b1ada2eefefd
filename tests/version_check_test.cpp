// The version check: only the whole body "ok" accepts; a failed transfer is its own outcome;
// the callbacks are read when the reply arrives and stay in place.
#include <gtest/gtest.h>

#include "server/server.h"
#include "tests/http_manager_fixture.h"

namespace reef_test {
namespace {

// Which callback ran. Tests collect these in a vector, so a second or an extra call shows up as
// well as a wrong one.
enum class Outcome { None, Ok, Fail, NetFail };

// CheckOnce sends one check and returns the callbacks it caused; Stub provides the server that
// answers it. The stub has to be listening before CheckOnce sends.
class VersionCheckTest : public NetTest {
protected:
    // Sends the check, then sets the callbacks, as the start-up does.
    std::vector<Outcome> CheckOnce() {
        // The callbacks refer to this local and stay in HttpManager after the return. A later
        // check therefore has to set its own callbacks, or reset the manager, before its reply is
        // handled.
        std::vector<Outcome> got;
        HttpManager& http = HttpManager::G();
        http.SendCheckVersion();
        http.VersionFailCall = [&got] { got.push_back(Outcome::Fail); };
        http.VersionOkCall = [&got] { got.push_back(Outcome::Ok); };
        http.NetFailCall = [&got] { got.push_back(Outcome::NetFail); };
        // Replies are handled while this runs and not inside the send, so callbacks set after the
        // send are still in time.
        EXPECT_TRUE(RunIdle());
        return got;
    }

    // Answers each request with the same status and body. The handler copies both, since it is
    // called after this function has returned.
    std::unique_ptr<StubServer> Stub(int status, std::string body) {
        auto stub = std::make_unique<StubServer>(
            NetHosts::Get().en, HttpManager::kLogPort, NetHosts::Get().cert,
            [status, body](const httplib::Request&, httplib::Response& res) {
                res.status = status;
                res.set_content(body, "text/plain");
            });
        EXPECT_TRUE(stub->Listening());
        return stub;
    }
};

TEST_F(VersionCheckTest, AnswerTable) {
    struct Case {
        int status;
        const char* body;
        Outcome expected;
    };
    // The body must match to the letter: another case, a space or a line break makes it a refusal.
    // With 404 or 500 the body is not judged at all, so even "ok" ends as NetFail.
    const Case cases[] = {
        {200, "ok", Outcome::Ok},      {200, "OK", Outcome::Fail},    {200, "ok\n", Outcome::Fail},
        {200, " ok", Outcome::Fail},   {200, "", Outcome::Fail},      {200, "okay", Outcome::Fail},
        {404, "ok", Outcome::NetFail}, {500, "ok", Outcome::NetFail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " '" + c.body + "'");
        // Lives for one round, so that the next stub can listen on the same host and port.
        auto stub = Stub(c.status, c.body);
        EXPECT_EQ(CheckOnce(), std::vector<Outcome>{c.expected});
    }
}

TEST_F(VersionCheckTest, RequestFormAndLogLines) {
    auto stub = Stub(200, "ok");
    BusyScene scene;
    ASSERT_EQ(CheckOnce(), std::vector<Outcome>{Outcome::Ok});
    EXPECT_EQ(stub->Targets(),
              std::vector<std::string>{std::string("/config/?client=") + REEF_VERSION_TEXT +
                                       "&cfg=1&platform=android"});
    // One check opens the busy panel once and closes it once.
    EXPECT_EQ(scene.wait->opened, 1);
    EXPECT_EQ(scene.wait->closed, 1);
    EXPECT_TRUE(Logged("https://" + NetHosts::Get().en +
                       ":11446/config/?client=" + REEF_VERSION_TEXT + "&cfg=1&platform=android"));
    EXPECT_TRUE(Logged("CheckVersion OK"));
}

TEST_F(VersionCheckTest, CallbacksStayForASecondCheck) {
    auto stub = Stub(200, "no");
    std::vector<Outcome> got;
    HttpManager& http = HttpManager::G();
    // Set only once and before the first send, the reverse of CheckOnce. Any body other than "ok"
    // gives Fail, so "no" must add one entry per check.
    http.VersionFailCall = [&got] { got.push_back(Outcome::Fail); };
    http.SendCheckVersion();
    ASSERT_TRUE(RunIdle());
    http.SendCheckVersion();  // the callback is still in place
    ASSERT_TRUE(RunIdle());
    EXPECT_EQ(got, (std::vector<Outcome>{Outcome::Fail, Outcome::Fail}));
    EXPECT_TRUE(Logged("CheckVersion fail"));
}

TEST_F(VersionCheckTest, NoServerIsNetFail) {
    platform::SetServers({NetHosts::Get().none, NetHosts::Get().none, NetHosts::Get().cert.caFile});
    EXPECT_EQ(CheckOnce(), std::vector<Outcome>{Outcome::NetFail});
    // Without callbacks the check still runs to its end: the busy panel comes and goes, the
    // failed transfer is logged, and nothing else is called.
    HttpManager::Reset();
    BusyScene scene;
    // Cleared so that the count at the end covers this check alone.
    log_.clear();
    HttpManager::G().SendCheckVersion();
    // The panel is already open when the send returns, before any frame has run; it closes once
    // the transfer has failed.
    EXPECT_EQ(scene.wait->opened, 1);
    EXPECT_TRUE(RunIdle());
    EXPECT_EQ(scene.wait->closed, 1);
    EXPECT_TRUE(LoggedContaining(":11446/config/?client=")) << "the request was sent";
    EXPECT_FALSE(Logged("CheckVersion OK"));
    EXPECT_FALSE(Logged("CheckVersion fail"));
    // One line is the request's address, so a second one has to come from the failure.
    EXPECT_GE(log_.size(), 2u) << "the failed transfer's error is logged";
}

TEST_F(VersionCheckTest, RealServerJudgesTheVersion) {
    struct Case {
        const std::string* host;
        const char* minVersion;
        Outcome expected;
    };
    const NetHosts& hosts = NetHosts::Get();
    // An empty minimum accepts this version, while 999.0 is above it and refuses. Each server gets
    // an address of its own.
    const Case cases[] = {{&hosts.real, "", Outcome::Ok}, {&hosts.real2, "999.0", Outcome::Fail}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minVersion);
        QTemporaryDir dir;
        reef::server::ServerOptions options;
        options.dataDir = dir.path().toStdString();
        options.bindAddress = *c.host;
        options.tlsCert = hosts.cert.certFile;
        options.tlsKey = hosts.cert.keyFile;
        options.minVersion = c.minVersion;
        reef::server::Server server(options);
        std::string error;
        ASSERT_TRUE(server.Start(&error)) << error;
        // Both server entries point to the one just started, so the check reaches it whichever
        // language is set.
        platform::SetServers({*c.host, *c.host, hosts.cert.caFile});
        EXPECT_EQ(CheckOnce(), std::vector<Outcome>{c.expected});
    }
}

}  // namespace
}  // namespace reef_test
