// The client address behind a load balancer: the PROXY protocol v2 header is taken from
// trusted balancers only, they must send it, and the failed-login counts then follow the
// client it names.
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/time.h>

#include "server/refusal_codes.h"
#include "tests/server_fixture.h"

namespace reef::server::test {
namespace {

const std::string kBalancer = "127.0.0.2";
const std::string kStranger = "127.0.0.3";

// A version 2 header; `family` 0x11 (TCP over IPv4, `source` four bytes) or 0x21 (TCP
// over IPv6, sixteen bytes); `command` 0x21 passes a client on, 0x20 is the balancer's own.
std::string Header(unsigned char command, unsigned char family, const std::string& source) {
    std::string h("\r\n\r\n\0\r\nQUIT\n", 12);
    h += static_cast<char>(command);
    h += static_cast<char>(family);
    std::string block = source + std::string(source.size(), '\x01') + "\x30\x39\x01\xbb";
    if (command == 0x20) block.clear();
    h += static_cast<char>(block.size() >> 8);
    h += static_cast<char>(block.size() & 0xff);
    return h + block;
}
std::string V4(unsigned char a, unsigned char b, unsigned char c, unsigned char d) {
    return Header(0x21, 0x11, std::string{char(a), char(b), char(c), char(d)});
}

std::string LoginRequest(const std::string& pw) {
    return "GET /creatRole?" + QueryEncode(LoginJson("proxied@example.com", pw)) +
           " HTTP/1.1\r\nHost: reef\r\nConnection: close\r\n\r\n";
}

// Sends `bytes` from `from` and reads until the server closes; the reply record's code,
// or "" when nothing came back.
std::string Exchange(int port, const std::string& from, const std::string& bytes) {
    int fd = ConnectFrom(port, from);
    if (fd < 0) return "no connection";
    timeval limit{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    ::shutdown(fd, SHUT_WR);  // all is sent: a header cut short stays short
    std::string got;
    char chunk[4096];
    ssize_t n;
    while ((n = ::recv(fd, chunk, sizeof chunk, 0)) > 0) got.append(chunk, n);
    ::close(fd);
    const std::string head = "{\"code\":\"";
    auto code = got.find(head);
    if (code == std::string::npos) return "";
    code += head.size();
    return got.substr(code, got.find('"', code) - code);
}

class ProxyTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        options_.tlsCert.clear();  // plain HTTP, so that the test writes the bytes itself
        options_.tlsKey.clear();
        options_.trustedProxies = {kBalancer};
        options_.limits.freeLogins = 1;  // one wrong password blocks its client
        StartServer();
        port_ = server_->AccountPort();
        ASSERT_EQ(Exchange(port_, kStranger, LoginRequest("right")), "200");
    }
    int port_ = 0;
};

TEST_P(ProxyTest, FailedLoginsCountForTheClientThatTheBalancerNames) {
    const std::string first = V4(10, 1, 2, 3);
    EXPECT_EQ(Exchange(port_, kBalancer, first + LoginRequest("guess")), codes::kWrongPassword);
    EXPECT_EQ(Exchange(port_, kBalancer, first + LoginRequest("right")), codes::kTooManyLogins);
    // Another client behind the same balancer, the balancer's own check, a client over
    // IPv6, and a direct client are not blocked.
    EXPECT_EQ(Exchange(port_, kBalancer, V4(10, 9, 9, 9) + LoginRequest("right")), "200");
    EXPECT_EQ(Exchange(port_, kBalancer, Header(0x20, 0, "") + LoginRequest("right")), "200");
    EXPECT_EQ(Exchange(port_, kBalancer,
                       Header(0x21, 0x21, std::string(15, '\0') + "\x07") + LoginRequest("right")),
              "200");
    EXPECT_EQ(Exchange(port_, kStranger, LoginRequest("right")), "200");
}

TEST_P(ProxyTest, MissingForgedAndMalformedHeadersAreRefused) {
    struct Case {
        const char* what;
        std::string from;
        std::string bytes;
    } cases[] = {
        {"a balancer's connection without a header", kBalancer, LoginRequest("right")},
        {"a header from a stranger", kStranger, V4(10, 1, 2, 3) + LoginRequest("right")},
        {"the text header of version 1", kBalancer,
         "PROXY TCP4 10.1.2.3 127.0.0.1 5000 443\r\n" + LoginRequest("right")},
        {"an unknown command", kBalancer, Header(0x22, 0x11, "abcd") + LoginRequest("right")},
        {"an address block too short for its family", kBalancer,
         Header(0x21, 0x21, "abcd") + LoginRequest("right")},
        {"a header cut short", kBalancer, V4(10, 1, 2, 3).substr(0, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Exchange(port_, c.from, c.bytes), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Sqlite, ProxyTest, testing::Values(Backend::Sqlite), BackendName);

}  // namespace
}  // namespace reef::server::test
