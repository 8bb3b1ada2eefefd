// A server on a multi-host database URL: when its connections to the primary break, it
// answers errors, never a success, and the next try reaches whichever host takes writes.
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <mutex>
#include <regex>
#include <thread>

#include "server/refusal_codes.h"
#include "tests/server_fixture.h"

namespace reef::server::test {
namespace {

// Stands for the first host of the URL: passes connections on to the database until
// Cut(), which ends them and refuses any more, as a primary that has gone.
class Forwarder {
public:
    explicit Forwarder(int to) : to_(to) {
        listen_ = ListenOnLoopback(16, &port_);
        accepter_ = std::thread([this] { Accept(); });
    }
    ~Forwarder() {
        Cut();
        accepter_.join();
        for (auto& t : pipes_) t.join();
    }
    int Port() const { return port_; }
    void Cut() {
        std::lock_guard lock(mutex_);
        if (cut_) return;
        cut_ = true;
        ::shutdown(listen_, SHUT_RDWR);
        for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
    }

private:
    void Accept() {
        while (true) {
            int in = ::accept(listen_, nullptr, nullptr);
            if (in < 0) break;
            int out = ConnectFrom(to_, "127.0.0.1");
            std::lock_guard lock(mutex_);
            if (cut_ || out < 0) {
                ::close(in);
                if (out >= 0) ::close(out);
                break;
            }
            open_.insert(open_.end(), {in, out});
            pipes_.emplace_back([in, out] { Pipe(in, out); });
        }
        ::close(listen_);
    }
    static void Pipe(int a, int b) {
        pollfd fds[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
        char buf[16384];
        while (::poll(fds, 2, -1) > 0) {
            bool done = false;
            for (int i = 0; i < 2 && !done; ++i) {
                if (!fds[i].revents) continue;
                ssize_t n = ::recv(fds[i].fd, buf, sizeof buf, 0);
                done = n <= 0 || ::send(fds[1 - i].fd, buf, n, MSG_NOSIGNAL) != n;
            }
            if (done) break;
        }
        ::shutdown(a, SHUT_RDWR);
        ::shutdown(b, SHUT_RDWR);
    }

    int to_;
    int listen_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    bool cut_ = false;
    std::vector<int> open_;
    std::vector<std::thread> pipes_;
    std::thread accepter_;
};

// postgresql://USER@HOST:PORT/DB?... in its parts; all empty when it has another form.
struct UrlParts {
    std::string head;  // up to the host
    std::string host;
    std::string port;
    std::string rest;  // from the "/" before the database
};

UrlParts Split(const std::string& url) {
    const std::regex form("^(postgres(?:ql)?://[^@/]*@?)([^:/]+):(\\d+)(/.*)$");
    std::smatch m;
    if (!std::regex_match(url, m, form)) return {};
    return UrlParts{m[1], m[2], m[3], m[4]};
}

class FailoverTest : public ServerTest {};

TEST_P(FailoverTest, AfterThePrimaryGoesWritesFailUntilTheOtherHostTakesThem) {
    // The URL's first host is the forwarder, the second the database itself.
    const UrlParts u = Split(options_.dbUrl);
    ASSERT_FALSE(u.port.empty()) << options_.dbUrl;
    Forwarder primary(std::stoi(u.port));
    options_.dbUrl = u.head + "127.0.0.1:" + std::to_string(primary.Port()) + "," + u.host + ":" +
                     u.port + u.rest + "&target_session_attrs=read-write&connect_timeout=2";
    StartServer();
    ASSERT_EQ(Account().Get("creatRole", LoginJson("fail@example.com", "pw")).code, "200");
    ASSERT_EQ(Account().Post("saveData", UploadJson("fail@example.com", "pw", "djE=", "1")).code,
              "200");

    primary.Cut();
    int failed = 0;
    Answer a;
    for (int i = 0; i < 20; ++i) {
        a = Account().Post("saveData", UploadJson("fail@example.com", "pw", "djI=", "2"));
        if (a.code == "200") break;
        // A failed write is reported as the server's failure, never as a refusal that
        // would send the user elsewhere.
        EXPECT_EQ(a.code, codes::kServerFailed) << a.body;
        ++failed;
    }
    EXPECT_EQ(a.code, "200");
    EXPECT_LE(failed, 1);
    EXPECT_EQ(Account().GetRaw("/healthz").status, 200);
    EXPECT_EQ(Account().Get("downloadData", LoginJson("fail@example.com", "pw")).data, "djI=");
}

TEST_P(FailoverTest, HealthChecksOnBothPortsFollowTheDatabase) {
    const UrlParts u = Split(options_.dbUrl);
    ASSERT_FALSE(u.port.empty()) << options_.dbUrl;
    Forwarder only(std::stoi(u.port));
    options_.dbUrl = u.head + "127.0.0.1:" + std::to_string(only.Port()) + u.rest;
    StartServer();
    EXPECT_EQ(Account().GetRaw("/healthz").status, 200);
    EXPECT_EQ(LogServer().GetRaw("/healthz").status, 200);
    only.Cut();
    EXPECT_EQ(Account().GetRaw("/healthz").status, 503);
    EXPECT_EQ(LogServer().GetRaw("/healthz").status, 503);
    // The version check needs no database and goes on.
    EXPECT_EQ(LogServer().GetRaw("/config/?client=1.0").body, "ok");
}

INSTANTIATE_TEST_SUITE_P(Postgres, FailoverTest, testing::Values(Backend::Postgres), BackendName);

}  // namespace
}  // namespace reef::server::test
