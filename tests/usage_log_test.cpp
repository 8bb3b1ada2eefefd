// The usage log: the line built exactly from the clock and the device, sent as one query
// value that the server reads back unchanged, without the busy panel or any callback.
#include <gtest/gtest.h>

#include <QUrl>
#include <fstream>
#include <sstream>

#include "core/clock.h"
#include "platform/device.h"
#include "server/server.h"
#include "tests/http_manager_fixture.h"

namespace reef_test {
namespace {

// 2026-03-04 05:06:07 UTC.
constexpr core::Ticks kUtc = core::kUnixEpochTicks + 1772600767LL * core::kTicksPerSecond;

// Fixes everything a usage line is made of, the clock and the device facts, so that a line can be
// written out in full or built again with LogLine and compared with what a server received.
class UsageLogTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // The first time is eight hours ahead of the second, as local time would be in China. The
        // line must show 05:06:07; taking the wrong one would give 13:06:07.
        core::SetClock(
            std::make_shared<core::FixedClock>(kUtc + 8 * 3600 * core::kTicksPerSecond, kUtc));
        platform::DeviceFacts device;
        device.language = "ChineseSimplified";
        device.uniqueId = "dev-1";
        device.model = "Reef Phone 5";
        device.memoryMB = 5632;
        // The line takes the last address of the list, here 10.20.30.40. A loopback address is not
        // filtered out, as the third row of LineTable shows.
        device.ipv4Unicast = {"127.0.0.1", "192.168.1.20", "10.20.30.40"};
        platform::SetDevice(device);
    }
    // The clock and the device facts are global, so they are taken back for the tests that follow.
    void TearDown() override {
        NetTest::TearDown();
        core::SetClock(nullptr);
        platform::SetDevice({});
    }
};

TEST_F(UsageLogTest, LineTable) {
    struct Case {
        std::string id;
        std::vector<std::string> addresses;
        const char* event;
        std::string expected;
    };
    // The start that all rows share, as neither the time nor the version changes between them.
    const std::string head = "UTC=2026-03-04 05:06:07|Version=" + std::string(REEF_VERSION_TEXT);
    const Case cases[] = {
        {"dev-1",
         {"127.0.0.1", "192.168.1.20", "10.20.30.40"},
         "addfish",
         head + "|ID=dev-1|SystemLanguage=ChineseSimplified|IP=10.20.30.40"
                "|DeviceModel=Reef Phone 5|Mem=5632|addfish"},
        // No id from the platform; no IPv4 address at all.
        {"",
         {},
         "aquarium_result",
         head + "|ID=testCAT|SystemLanguage=ChineseSimplified|IP="
                "|DeviceModel=Reef Phone 5|Mem=5632|aquarium_result"},
        {"d",
         {"127.0.0.1"},
         "",
         head + "|ID=d|SystemLanguage=ChineseSimplified|IP=127.0.0.1"
                "|DeviceModel=Reef Phone 5|Mem=5632|"},
    };
    for (const Case& c : cases) {
        // Starts from the current facts and changes only the id and the addresses, so language,
        // model and memory stay as SetUp gave them.
        platform::DeviceFacts device = platform::Device();
        device.uniqueId = c.id;
        device.ipv4Unicast = c.addresses;
        platform::SetDevice(device);
        EXPECT_EQ(HttpManager::G().LogLine(c.event).toStdString(), c.expected);
    }
    // The stand-in id is the line's alone: the device id itself stays empty, as the platform
    // gave it. (The platform name is checked where it is sent, in the version check's URL.)
    platform::DeviceFacts device = platform::Device();
    device.uniqueId.clear();
    platform::SetDevice(device);
    EXPECT_TRUE(HttpManager::G().GetDeviceID().isEmpty());
    EXPECT_NE(HttpManager::G().LogLine("x").indexOf("|ID=testCAT|"), -1);
}

TEST_F(UsageLogTest, ServerReadsTheLineUnchanged) {
    platform::DeviceFacts device = platform::Device();
    // Characters that a query would misread if sent raw: & and = split fields, %41 would turn into
    // A, + can become a space, and # would cut the rest off. The bar is the line's own separator
    // and is kept as it is.
    device.model = "A&B=C|D %41+é?#";
    platform::SetDevice(device);
    auto stub = std::make_unique<StubServer>(
        NetHosts::Get().en, HttpManager::kLogPort, NetHosts::Get().cert,
        [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    ASSERT_TRUE(stub->Listening());
    BusyScene scene;
    HttpManager& http = HttpManager::G();
    bool called = false;
    // These belong to the version check. A reply to a log line must not reach any of them.
    http.VersionOkCall = [&] { called = true; };
    http.VersionFailCall = [&] { called = true; };
    http.NetFailCall = [&] { called = true; };
    http.SendLog("addequip");
    http.SendHeartBeat();
    http.SendLogin();
    ASSERT_TRUE(RunIdle());
    EXPECT_FALSE(called);
    // Unlike the version check, sending a log line leaves the busy panel closed.
    EXPECT_EQ(scene.wait->opened, 0);
    EXPECT_TRUE(Logged("SendRequest ok"));
    std::vector<std::string> lines;
    for (const std::string& target : stub->Targets()) {
        ASSERT_EQ(target.rfind("/log/?data=", 0), 0u) << target;
        // The prefix "/log/?data=" is 11 characters long; the rest is the encoded value.
        lines.push_back(
            QUrl::fromPercentEncoding(QByteArray::fromStdString(target.substr(11))).toStdString());
    }
    // The three transfers may arrive in any order, so they are sorted before the comparison.
    // Capitals sort before small letters, which puts "addequip" last.
    std::sort(lines.begin(), lines.end());
    // With an empty event the line ends in its last bar, so it serves as the start of all three.
    // The fixed clock makes it the same as when they were sent.
    const std::string line = HttpManager::G().LogLine("").toStdString();
    EXPECT_EQ(lines,
              (std::vector<std::string>{line + "HeartBeat", line + "Login", line + "addequip"}));
}

TEST_F(UsageLogTest, LostLineIsOnlyLogged) {
    // No server answers at this host, so the transfer fails.
    platform::SetServers({NetHosts::Get().none, NetHosts::Get().none, NetHosts::Get().cert.caFile});
    HttpManager::G().SendLog("aquarium");
    ASSERT_TRUE(RunIdle());
    EXPECT_FALSE(Logged("SendRequest ok"));
    // The request's address is logged even so, with the line in its encoded form: %3D is the
    // equals sign after UTC.
    EXPECT_TRUE(LoggedContaining("log/?data=UTC%3D2026-03-04"));
}

TEST_F(UsageLogTest, RealServerKeepsTheLine) {
    QTemporaryDir dir;
    reef::server::ServerOptions options;
    options.dataDir = dir.path().toStdString();
    options.bindAddress = NetHosts::Get().real;
    options.tlsCert = NetHosts::Get().cert.certFile;
    options.tlsKey = NetHosts::Get().cert.keyFile;
    reef::server::Server server(options);
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    platform::SetServers({NetHosts::Get().real, NetHosts::Get().real, NetHosts::Get().cert.caFile});
    HttpManager::G().SendLog("aquarium_maintenance");
    ASSERT_TRUE(RunIdle());
    EXPECT_TRUE(Logged("SendRequest ok"));
    // Stopped before the file is read, so that the server has finished with it.
    server.Stop();
    std::ifstream file(options.dataDir + "/usage.log");
    std::stringstream text;
    text << file.rdbuf();
    // The folder is new, so the file must hold exactly this one line and its line break. A file
    // that was never written reads as empty and fails here.
    EXPECT_EQ(text.str(), HttpManager::G().LogLine("aquarium_maintenance").toStdString() + "\n");
}

}  // namespace
}  // namespace reef_test
