// The log and configuration server: the version gate and the usage log.
#include <gmock/gmock.h>

#include "server/version_gate.h"
#include "tests/server_fixture.h"

namespace reef::server::test {
namespace {

// One row of the table: the client's version, the configured minimum, and whether the gate lets
// that client in.
struct VersionCase {
    const char* client;
    const char* minimum;
    bool accepted;
};

TEST(VersionGate, ComparesDotSeparatedNumbersAsNumbers) {
    // An empty minimum lets everything in, even an empty or unreadable version. Otherwise the
    // parts compare as numbers: "1.10" passes "1.9.9" because 10 > 9, though as text it sorts
    // lower, and a missing part counts as 0, so "1.2" equals "1.2.0". With a minimum set, a
    // letter, an empty part, a trailing space or a sign refuses the version, even when its leading
    // parts are high enough.
    const VersionCase cases[] = {
        {"1.0.0", "", true},      {"", "", true},
        {"anything", "", true},   {"1.2.0", "1.2.0", true},
        {"1.2", "1.2.0", true},   {"1.10", "1.9.9", true},
        {"2", "1.99", true},      {"1.1.9", "1.2.0", false},
        {"1.2.0", "1.10", false}, {"", "1.0", false},
        {"1.2.x", "1.0", false},  {"1..2", "1.0", false},
        {"1.2.0 ", "1.0", false}, {"-1", "0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionAccepted(c.client, c.minimum), c.accepted)
            << '"' << c.client << "\" against \"" << c.minimum << '"';
}

class LogServerTest : public ServerTest {
protected:
    // Reads the current log file byte for byte, without the rotated ones. A file that does not
    // exist gives an empty string rather than an error.
    std::string Usage() {
        std::ifstream in(dir_ / "usage.log", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string Config(const std::string& version) {
        return "/config/?client=" + QueryEncode(version) + "&cfg=1&platform=android";
    }
};

TEST_P(LogServerTest, VersionCheckAnswersOkExactlyFromTheMinimumUp) {
    // Options are read when the server starts, so they must be set before StartServer().
    options_.minVersion = "1.2.0";
    StartServer();
    Answer ok = LogServer().GetRaw(Config("1.2.0"));
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "ok");
    EXPECT_EQ(LogServer().GetRaw(Config("1.10.1")).body, "ok");
    Answer old = LogServer().GetRaw(Config("1.1.9"));
    // A version that is too old still gets status 200; the body alone tells the client of the
    // refusal.
    EXPECT_EQ(old.status, 200);
    EXPECT_NE(old.body, "ok");
    // With a minimum set, a request without a client version is refused like an old one.
    EXPECT_NE(LogServer().GetRaw("/config/?cfg=1&platform=android").body, "ok");
}

TEST_P(LogServerTest, WithoutAMinimumEveryVersionPasses) {
    StartServer();
    EXPECT_EQ(LogServer().GetRaw(Config("0.0.1")).body, "ok");
    // "beta" is no version at all, yet without a minimum nothing is compared.
    EXPECT_EQ(LogServer().GetRaw(Config("beta")).body, "ok");
    EXPECT_EQ(LogServer().GetRaw("/config?client=1.0").body, "ok");
}

TEST_P(LogServerTest, UsageLinesAreAppendedAsSentOneLineEach) {
    StartServer();
    // The space, '&', '%', '+' and the non-ASCII character would each be split or altered by a
    // wrong query decoding.
    const std::string line =
        "UTC=2026-01-31 14:05:00|Version=1.0.0|ID=testCAT|SystemLanguage=English|IP=10.0.0.7"
        "|DeviceModel=Pixel & Co 100% +1 中|Mem=7821|addfish";
    EXPECT_EQ(LogServer().GetRaw("/log/?data=" + QueryEncode(line)).body, "ok");
    // CR and LF inside the data each become a space, so one request cannot write two lines:
    // "a\nforged line\r|x" is stored as "a forged line |x".
    EXPECT_EQ(LogServer().GetRaw("/log/?data=" + QueryEncode("a\nforged line\r|x")).status, 200);
    EXPECT_EQ(LogServer().GetRaw("/log?data=" + QueryEncode("|IP=|DeviceModel=m|Mem=1|Login")).body,
              "ok");
    EXPECT_EQ(Usage(), line + "\na forged line |x\n|IP=|DeviceModel=m|Mem=1|Login\n");
}

TEST_P(LogServerTest, EachClientAddressMaySendOnlySoManyLines) {
    options_.usage.burst = 3;
    options_.usage.perSecond = 1;
    StartServer();
    auto send = [&](Client& from, const std::string& event) {
        return from.GetRaw("/log/?data=" + QueryEncode("|Mem=1|" + event)).status;
    };
    // A second source address has its own allowance, so the flood from the first does not cost it
    // anything.
    Client other(server_->LogPort(), "127.0.0.2");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(send(LogServer(), "burst"), 200);
    EXPECT_EQ(send(LogServer(), "flood"), 429);
    EXPECT_EQ(send(other, "other"), 200);
    // 1000 ms at one line per second earns back exactly one line: "later" passes and the next one
    // is refused again.
    clock_.Advance(1000);
    EXPECT_EQ(send(LogServer(), "later"), 200);
    EXPECT_EQ(send(LogServer(), "flood"), 429);
    // Lines answered with 429 leave no trace in the file.
    EXPECT_EQ(Usage(), "|Mem=1|burst\n|Mem=1|burst\n|Mem=1|burst\n|Mem=1|other\n|Mem=1|later\n");
}

// Waiting fills the bucket up to its burst and no further.
TEST_P(LogServerTest, AClientThatWaitedGetsBackOnlyItsBurst) {
    options_.usage.burst = 3;
    options_.usage.perSecond = 1;
    StartServer();
    auto send = [&] {
        return LogServer().GetRaw("/log/?data=" + QueryEncode("|Mem=1|wait")).status;
    };
    EXPECT_EQ(send(), 200);
    clock_.Advance(60 * 1000);
    std::vector<int> statuses;
    for (int i = 0; i < 5; ++i) statuses.push_back(send());
    EXPECT_THAT(statuses, testing::ElementsAre(200, 200, 200, 429, 429));
}

TEST_P(LogServerTest, TheFileIsCappedAndRotatedWithWholeLines) {
    // A line here takes 45 or 46 bytes with its newline, so a 100-byte file holds two. Twenty
    // lines therefore rotate several times, and the oldest must be dropped. The large burst keeps
    // the rate limit out of the way, as the clock stands still.
    options_.usage.maxFileBytes = 100;
    options_.usage.keptFiles = 2;
    options_.usage.burst = 1000;
    StartServer();
    std::vector<std::string> sent;
    for (int i = 0; i < 20; ++i) {
        sent.push_back("UTC=2026-01-31 14:05:00|ID=dev|Mem=" + std::to_string(i) + "|addfish");
        ASSERT_EQ(LogServer().GetRaw("/log/?data=" + QueryEncode(sent.back())).status, 200);
    }
    auto read = [&](const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    EXPECT_FALSE(fs::exists(dir_ / "usage.log.3"));
    // The newest lines, in order and whole, across the kept files.
    const std::string kept = read("usage.log.2") + read("usage.log.1") + read("usage.log");
    std::string tail;
    for (const auto& line : sent) tail += line + "\n";
    // What is kept must be the exact end of what was sent; a line that was cut, lost between files
    // or out of order breaks the match.
    EXPECT_EQ(tail.substr(tail.size() - kept.size()), kept);
    for (const char* name : {"usage.log", "usage.log.1", "usage.log.2"}) {
        SCOPED_TRACE(name);
        EXPECT_LE(fs::file_size(dir_ / name), 100u);
        EXPECT_GT(fs::file_size(dir_ / name), 0u);
    }
    EXPECT_THAT(read("usage.log"), testing::EndsWith(sent.back() + "\n"));
}

TEST_P(LogServerTest, TheTwoServersKeepToTheirOwnPorts) {
    StartServer();
    EXPECT_EQ(Account().GetRaw(Config("1.0")).status, 404);
    EXPECT_EQ(LogServer().Get("creatRole", LoginJson("a@b.co", "pw")).status, 404);
}

TEST_P(LogServerTest, ASecondServerCannotTakeTheSamePorts) {
    StartServer();
    ServerOptions again = options_;
    // Its own data folder leaves the taken port as the reason for the failure.
    again.dataDir = (dir_ / "second").string();
    again.accountPort = server_->AccountPort();
    Server second(again);
    std::string error;
    EXPECT_FALSE(second.Start(&error));
    EXPECT_THAT(error, testing::HasSubstr("cannot listen"));
    EXPECT_EQ(LogServer().GetRaw(Config("1.0")).body, "ok");
}

TEST_P(LogServerTest, WithoutACertificateItServesPlainHttp) {
    options_.tlsCert.clear();
    options_.tlsKey.clear();
    StartServer();
    httplib::Client plain("127.0.0.1", server_->LogPort());
    auto r = plain.Get("/config/?client=1.0.0&cfg=1&platform=android");
    // The result is empty when the connection fails, so it must be checked before it is
    // dereferenced.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, "ok");
}

INSTANTIATE_TEST_SUITE_P(Sqlite, LogServerTest, testing::Values(Backend::Sqlite), BackendName);

}  // namespace
}  // namespace reef::server::test
