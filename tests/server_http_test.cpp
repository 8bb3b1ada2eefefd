// The HTTP layer under slow, silent and hostile clients: head deadlines, connections
// per client address, bounded heads and bodies, refused encodings, TLS suites.
#include <gmock/gmock.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "server/refusal_codes.h"
#include "tests/server_fixture.h"
#include "tests/server_loopback.h"

namespace reef::server::test {
namespace {

using namespace std::chrono_literals;

// Whether the peer closes `fd` within `limit`, having sent nothing.
bool ClosedSilently(int fd, std::chrono::milliseconds limit) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(limit.count())) != 1) return false;
    char c;
    return ::recv(fd, &c, 1, 0) <= 0;
}

// A TLS connection driven by hand, trusting the test CA.
class TlsConn {
public:
    TlsConn(int port, const std::string& from, int version = 0, const char* suite = nullptr,
            int receiveBuffer = 0, SSL_SESSION* resume = nullptr) {
        ctx_ = SSL_CTX_new(TLS_client_method());
        SSL_CTX_load_verify_locations(ctx_, (CertDir() / "ca.pem").c_str(), nullptr);
        SSL_CTX_set_verify(ctx_, SSL_VERIFY_PEER, nullptr);
        if (version) {
            SSL_CTX_set_min_proto_version(ctx_, version);
            SSL_CTX_set_max_proto_version(ctx_, version);
        }
        if (suite) SSL_CTX_set_cipher_list(ctx_, suite);
        fd_ = ConnectFrom(port, from, receiveBuffer);
        ssl_ = SSL_new(ctx_);
        SSL_set_fd(ssl_, fd_);
        if (resume) SSL_set_session(ssl_, resume);
        ok_ = fd_ >= 0 && SSL_connect(ssl_) == 1;
    }
    // The session to resume on a later connection (the caller frees it), after the server's
    // answer has been read (in TLS 1.3 it carries the ticket) and the connection closed as a
    // client closes it, with close_notify: a session cut off is not resumed.
    SSL_SESSION* CloseForSession() {
        SSL_shutdown(ssl_);
        return SSL_get1_session(ssl_);
    }
    bool Resumed() const { return SSL_session_reused(ssl_) == 1; }
    ~TlsConn() {
        SSL_free(ssl_);
        SSL_CTX_free(ctx_);
        if (fd_ >= 0) ::close(fd_);
    }
    bool Ok() const { return ok_; }
    int Fd() const { return fd_; }
    bool Write(const std::string& text) {
        return SSL_write(ssl_, text.data(), static_cast<int>(text.size())) > 0;
    }
    // The first `bytes` the server sends (fewer when it closes or 5 s pass).
    std::string ReadSome(std::size_t bytes) {
        std::string out;
        char buf[4096];
        while (out.size() < bytes) {
            pollfd p{fd_, POLLIN, 0};
            if (SSL_pending(ssl_) == 0 && ::poll(&p, 1, 5000) != 1) break;
            const int n =
                SSL_read(ssl_, buf, static_cast<int>(std::min(sizeof buf, bytes - out.size())));
            if (n <= 0) break;
            out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }
    // Everything the server sends until it closes (or 5 s pass).
    std::string ReadAll() {
        std::string out;
        char buf[4096];
        while (true) {
            pollfd p{fd_, POLLIN, 0};
            if (SSL_pending(ssl_) == 0 && ::poll(&p, 1, 5000) != 1) break;
            int n = SSL_read(ssl_, buf, sizeof buf);
            if (n <= 0) break;
            out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }

    // Sends close_notify, as a client that closes first does.
    void SayCloseNotify() { SSL_shutdown(ssl_); }
    // Reads what is left until the session ends (or 5 s pass): whether it ended with the
    // server's close_notify rather than a bare TCP close.
    bool EndsWithCloseNotify() {
        char buf[4096];
        while (true) {
            pollfd p{fd_, POLLIN, 0};
            if (SSL_pending(ssl_) == 0 && ::poll(&p, 1, 5000) != 1) return false;
            const int n = SSL_read(ssl_, buf, sizeof buf);
            if (n <= 0) return SSL_get_error(ssl_, n) == SSL_ERROR_ZERO_RETURN;
        }
    }

private:
    SSL_CTX* ctx_ = nullptr;
    SSL* ssl_ = nullptr;
    int fd_ = -1;
    bool ok_ = false;
};

const std::string kConfig = "/config/?client=1.0.0&cfg=1&platform=android";

class HttpLimitsTest : public ServerTest {
protected:
    std::string StatusLine(const std::string& reply) { return reply.substr(0, reply.find("\r\n")); }
};

TEST_P(HttpLimitsTest, SilentAndSlowConnectionsNeitherBlockOthersNorStayOpen) {
    options_.threads = 2;
    options_.http.headTimeoutMs = 500;
    StartServer();
    std::vector<int> silent;
    for (int i = 0; i < 40; ++i) silent.push_back(ConnectFrom(server_->LogPort(), "127.0.0.3"));
    std::vector<std::unique_ptr<TlsConn>> slow;
    for (int i = 0; i < 10; ++i) {
        slow.push_back(std::make_unique<TlsConn>(server_->LogPort(), "127.0.0.4"));
        ASSERT_TRUE(slow.back()->Ok());
        slow.back()->Write("GET " + kConfig + " HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    }
    // Far more waiting connections than handler threads: others are still answered.
    EXPECT_EQ(LogServer().GetRaw(kConfig).body, "ok");
    EXPECT_EQ(Account().Get("creatRole", LoginJson("busy@example.com", "pw")).code, "200");
    // Past the deadline for the head, each is closed without an answer.
    for (int fd : silent) {
        EXPECT_TRUE(ClosedSilently(fd, 5s));
        ::close(fd);
    }
    for (auto& c : slow) EXPECT_EQ(c->ReadAll(), "");
}

TEST_P(HttpLimitsTest, OneClientAddressHoldsABoundedNumberOfConnections) {
    options_.http.maxConnectionsPerClient = 3;
    options_.http.headTimeoutMs = 60'000;
    StartServer();
    std::vector<int> held;
    for (int i = 0; i < 3; ++i) held.push_back(ConnectFrom(server_->LogPort(), "127.0.0.5"));
    const int extra = ConnectFrom(server_->LogPort(), "127.0.0.5");
    EXPECT_TRUE(ClosedSilently(extra, 5s));
    ::close(extra);
    // Other addresses are served meanwhile.
    EXPECT_EQ(LogServer().GetRaw(kConfig).body, "ok");
    for (int fd : held) ::close(fd);
    // Once its connections are closed the address is served again.
    std::string body;
    for (int i = 0; i < 100 && body != "ok"; ++i) {
        body = Client(server_->LogPort(), "127.0.0.5").GetRaw(kConfig).body;
        if (body != "ok") std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(body, "ok");
}

TEST_P(HttpLimitsTest, AHeadPastItsBoundsIsRefusedAndTheServerGoesOn) {
    StartServer();
    const std::string start = "GET " + kConfig + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    struct Case {
        const char* name;
        int lines;
        std::size_t lineBytes;
        const char* status;
    } cases[] = {
        {"a flood of long lines", 2000, 100, "HTTP/1.1 431 Request Header Fields Too Large"},
        {"too many short lines", 101, 4, "HTTP/1.1 431 Request Header Fields Too Large"},
        {"a long request line", 0, 0, "HTTP/1.1 414 URI Too Long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TlsConn conn(server_->LogPort(), "127.0.0.1");
        ASSERT_TRUE(conn.Ok());
        if (c.lines == 0) {
            conn.Write("GET /config/?client=" + std::string(20000, '1') + " HTTP/1.1\r\n");
        } else {
            conn.Write(start);
            for (int i = 0; i < c.lines; ++i)
                if (!conn.Write("X-" + std::to_string(i) + ": " + std::string(c.lineBytes, 'a') +
                                "\r\n"))
                    break;
            conn.Write("\r\n");
        }
        EXPECT_EQ(StatusLine(conn.ReadAll()), c.status);
    }
    // A head at the bounds is fine.
    TlsConn conn(server_->LogPort(), "127.0.0.1");
    std::string head = start;
    for (int i = 0; i < 90; ++i) head += "X-" + std::to_string(i) + ": abc\r\n";
    conn.Write(head + "Connection: close\r\n\r\n");
    EXPECT_EQ(StatusLine(conn.ReadAll()), "HTTP/1.1 200 OK");
}

TEST_P(HttpLimitsTest, BodiesStopAtTheirLimitAsTheyArriveAndEncodingsAreRefused) {
    options_.limits.maxBackup = 4096;
    StartServer();
    ASSERT_EQ(Account().Get("creatRole", LoginJson("chunk@example.com", "pw")).code, "200");
    auto post = [&](const std::string& headers, const std::string& body) {
        TlsConn conn(server_->AccountPort(), "127.0.0.1");
        EXPECT_TRUE(conn.Ok());
        conn.Write("POST /saveData HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers +
                   "\r\n");
        conn.Write(body);
        return StatusLine(conn.ReadAll());
    };
    auto chunked = [](const std::string& body, std::size_t chunk) {
        std::string out;
        char size[16];
        for (std::size_t i = 0; i < body.size(); i += chunk) {
            std::string part = body.substr(i, chunk);
            std::snprintf(size, sizeof size, "%zx\r\n", part.size());
            out += size + part + "\r\n";
        }
        return out + "0\r\n\r\n";
    };
    const std::string small = UploadJson("chunk@example.com", "pw", "QUJD", "5");
    const std::string big = UploadJson("chunk@example.com", "pw", std::string(300'000, 'A'), "6");
    EXPECT_EQ(post("Transfer-Encoding: chunked\r\n", chunked(small, 7)), "HTTP/1.1 200 OK");
    EXPECT_EQ(post("Transfer-Encoding: chunked\r\n", chunked(big, 4096)),
              "HTTP/1.1 413 Payload Too Large");
    EXPECT_EQ(
        post("Content-Encoding: gzip\r\nContent-Length: " + std::to_string(small.size()) + "\r\n",
             small),
        "HTTP/1.1 415 Unsupported Media Type");
    EXPECT_EQ(post("Transfer-Encoding: gzip, chunked\r\n", chunked(small, 7)),
              "HTTP/1.1 501 Not Implemented");
    // Only the first upload landed.
    EXPECT_EQ(Account().Get("downloadData", LoginJson("chunk@example.com", "pw")).data, "QUJD");
}

TEST_P(HttpLimitsTest, LargeBodiesTakeTurnsAndEveryOneArrives) {
    options_.http.largeBodies = 1;
    options_.http.largeBodyBytes = 1024;
    StartServer();
    constexpr int kUploads = 6;
    for (int i = 0; i < kUploads; ++i)
        ASSERT_EQ(
            Account()
                .Get("creatRole", LoginJson("turn" + std::to_string(i) + "@example.com", "pw"))
                .code,
            "200");
    std::atomic<int> stored{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kUploads; ++i) {
        threads.emplace_back([&, i] {
            Client client(server_->AccountPort());
            const std::string who = "turn" + std::to_string(i) + "@example.com";
            const std::string blob(200'000, static_cast<char>('A' + i));
            if (client.Post("saveData", UploadJson(who, "pw", blob, "1")).code == "200" &&
                client.Get("downloadData", LoginJson(who, "pw")).data == blob)
                ++stored;
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(stored.load(), kUploads);
}

TEST_P(HttpLimitsTest, TlsOffersOnlyForwardSecretAeadSuites) {
    StartServer();
    struct Case {
        int version;
        const char* suite;
        bool accepted;
    } cases[] = {
        {TLS1_3_VERSION, nullptr, true},
        {TLS1_2_VERSION, "ECDHE-ECDSA-AES128-GCM-SHA256", true},
        {TLS1_2_VERSION, "ECDHE-ECDSA-AES256-GCM-SHA384", true},
        {TLS1_2_VERSION, "ECDHE-ECDSA-CHACHA20-POLY1305", true},
        {TLS1_2_VERSION, "ECDHE-ECDSA-AES128-SHA", false},
        {TLS1_2_VERSION, "ECDHE-ECDSA-AES256-SHA384", false},
        {TLS1_2_VERSION, "AES128-GCM-SHA256", false},
        {TLS1_1_VERSION, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suite ? c.suite : std::to_string(c.version));
        TlsConn conn(server_->LogPort(), "127.0.0.1", c.version, c.suite);
        EXPECT_EQ(conn.Ok(), c.accepted);
        ERR_clear_error();
    }
}

TEST_P(HttpLimitsTest, AKeptAliveConnectionServesAThousandRequestsThenCloses) {
    StartServer();
    TlsConn conn(server_->LogPort(), "127.0.0.1");
    ASSERT_TRUE(conn.Ok());
    // One more than the connection serves, sent at once: the last is never answered.
    std::string requests;
    for (int i = 0; i < 1001; ++i) requests += "GET " + kConfig + " HTTP/1.1\r\nHost: x\r\n\r\n";
    ASSERT_TRUE(conn.Write(requests));
    const std::string replies = conn.ReadAll();
    int answered = 0;
    for (std::size_t at = replies.find("HTTP/1.1 200"); at != std::string::npos;
         at = replies.find("HTTP/1.1 200", at + 1))
        ++answered;
    EXPECT_EQ(answered, 1000);
    const std::size_t last = replies.rfind("HTTP/1.1 200");
    ASSERT_NE(last, std::string::npos);
    EXPECT_THAT(replies.substr(last), testing::HasSubstr("Connection: close"));
}

TEST_P(HttpLimitsTest, ALaterConnectionResumesTheTlsSession) {
    StartServer();
    for (int version : {TLS1_3_VERSION, TLS1_2_VERSION}) {
        SCOPED_TRACE(version);
        SSL_SESSION* session = nullptr;
        {
            TlsConn first(server_->LogPort(), "127.0.0.1", version);
            ASSERT_TRUE(first.Ok());
            EXPECT_FALSE(first.Resumed());
            ASSERT_TRUE(first.Write("GET " + kConfig +
                                    " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
            EXPECT_THAT(first.ReadAll(), testing::StartsWith("HTTP/1.1 200"));
            session = first.CloseForSession();
        }
        ASSERT_NE(session, nullptr);
        TlsConn again(server_->LogPort(), "127.0.0.1", version, nullptr, 0, session);
        SSL_SESSION_free(session);
        ASSERT_TRUE(again.Ok());
        EXPECT_TRUE(again.Resumed());
    }
}

// Four clients that trickle large bodies hold the turns for large bodies only for the grace
// before their pace is checked: a normal upload beside them is answered before the app gives
// up (8 s), and the tricklers are closed without an answer.
TEST_P(HttpLimitsTest, SlowUploadersGiveWayToANormalOne) {
    StartServer();
    ASSERT_EQ(Account().Get("creatRole", LoginJson("normal@example.com", "pw")).code, "200");
    std::vector<std::unique_ptr<TlsConn>> slow;
    for (int i = 0; i < 4; ++i) {
        slow.push_back(std::make_unique<TlsConn>(server_->AccountPort(), "127.0.0.7"));
        ASSERT_TRUE(slow.back()->Write(
            "POST /saveData HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000000\r\n\r\n"));
    }
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
        for (int round = 0; round < 60 && !stop; ++round) {
            for (auto& c : slow) c->Write(std::string(100, 'x'));
            std::this_thread::sleep_for(500ms);
        }
    });
    std::this_thread::sleep_for(300ms);
    const auto start = std::chrono::steady_clock::now();
    const Answer normal = Account().Post(
        "saveData", UploadJson("normal@example.com", "pw", std::string(1'000'000, 'A'), "1"));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(normal.code, "200");
    EXPECT_LT(waited, 8s);
    for (auto& c : slow) EXPECT_EQ(c->ReadAll(), "");
    stop = true;
    trickle.join();
}

// A stop ends within its drain time although a client never reads the answer it asked for.
TEST_P(HttpLimitsTest, AStopEndsWithinItsDrainTimeWhateverClientsDo) {
    options_.http.drainTimeoutMs = 1'000;
    StartServer();
    ASSERT_EQ(Account().Get("creatRole", LoginJson("big@example.com", "pw")).code, "200");
    ASSERT_EQ(Account()
                  .Post("saveData",
                        UploadJson("big@example.com", "pw", std::string(12'000'000, 'A'), "1"))
                  .code,
              "200");
    TlsConn reader(server_->AccountPort(), "127.0.0.8");
    ASSERT_TRUE(reader.Write("GET /downloadData?" +
                             QueryEncode(LoginJson("big@example.com", "pw")) +
                             " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    std::this_thread::sleep_for(500ms);
    const auto start = std::chrono::steady_clock::now();
    server_->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

// Clients that ask for a large backup and never read it hold no more than the memory budget:
// past it a request waits a moment and then gets 503, other requests go on, and a request
// that waits goes ahead once the readers go and give their memory back.
TEST_P(HttpLimitsTest, UnreadDownloadsHoldNoMoreThanTheMemoryBudget) {
    options_.http.memoryBudgetBytes = 40u * 1024 * 1024;
    options_.http.memoryWaitMs = 1'500;
    StartServer();
    ASSERT_EQ(Account().Get("creatRole", LoginJson("held@example.com", "pw")).code, "200");
    // Larger than what the server's send buffer takes in, so that an unread answer stays
    // in the server.
    const std::string blob(8'000'000, 'A');
    ASSERT_EQ(Account().Post("saveData", UploadJson("held@example.com", "pw", blob, "1")).code,
              "200");
    const std::string request = "GET /downloadData?" +
                                QueryEncode(LoginJson("held@example.com", "pw")) +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    std::vector<std::unique_ptr<TlsConn>> readers;
    int held = 0;
    std::string status;
    for (int i = 0; i < 20 && status != "HTTP/1.1 503"; ++i) {
        readers.push_back(
            std::make_unique<TlsConn>(server_->AccountPort(), "127.0.0.10", 0, nullptr, 64 * 1024));
        ASSERT_TRUE(readers.back()->Write(request));
        status = StatusLine(readers.back()->ReadSome(12));
        if (status == "HTTP/1.1 200") ++held;
    }
    EXPECT_EQ(status, "HTTP/1.1 503");
    EXPECT_GE(held, 1);
    EXPECT_LE(held, 5);  // 40 MiB of 8 MB answers
    EXPECT_EQ(LogServer().GetRaw(kConfig).body, "ok");
    // An upload that finds too little memory waits for the readers to go.
    std::string uploaded;
    std::thread upload([&] {
        uploaded = Account()
                       .Post("saveData",
                             UploadJson("held@example.com", "pw", std::string(3'000'000, 'B'), "2"))
                       .code;
    });
    std::this_thread::sleep_for(300ms);
    readers.clear();
    upload.join();
    EXPECT_EQ(uploaded, "200");
    EXPECT_EQ(Account().Get("downloadData", LoginJson("held@example.com", "pw")).data,
              std::string(3'000'000, 'B'));
}

// Every TLS session ends with the server's close_notify: one the client ended first, one
// that ended after its last answer, and one that stayed idle past its time.
TEST_P(HttpLimitsTest, EverySessionEndsWithCloseNotify) {
    options_.http.idleTimeoutMs = 200;
    StartServer();
    const std::string config = "GET " + kConfig + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (int i = 0; i < 20; ++i) {
        TlsConn first(server_->LogPort(), "127.0.0.11");
        ASSERT_TRUE(first.Write(config + "\r\n"));
        ASSERT_EQ(StatusLine(first.ReadSome(12)), "HTTP/1.1 200");
        first.SayCloseNotify();
        EXPECT_TRUE(first.EndsWithCloseNotify()) << "the client closed first, session " << i;
    }
    TlsConn last(server_->LogPort(), "127.0.0.11");
    ASSERT_TRUE(last.Write(config + "Connection: close\r\n\r\n"));
    EXPECT_TRUE(last.EndsWithCloseNotify()) << "after its last answer";
    TlsConn idle(server_->LogPort(), "127.0.0.11");
    ASSERT_TRUE(idle.Write(config + "\r\n"));
    EXPECT_TRUE(idle.EndsWithCloseNotify()) << "after the idle time";
}

// The idle time counts from each answer: a connection that keeps asking stays open past the
// deadline of its first head and many idle times, answered byte for byte, and closes once
// it stops.
TEST_P(HttpLimitsTest, AKeptAliveConnectionIdlesFromItsLastAnswer) {
    options_.http.headTimeoutMs = 500;
    options_.http.idleTimeoutMs = 400;
    StartServer();
    TlsConn conn(server_->LogPort(), "127.0.0.12");
    ASSERT_TRUE(conn.Ok());
    const std::string reply =
        "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n\r\nok";
    for (int i = 0; i < 15; ++i) {
        ASSERT_TRUE(conn.Write("GET " + kConfig + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")) << i;
        ASSERT_EQ(conn.ReadSome(reply.size()), reply) << "request " << i;
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(conn.EndsWithCloseNotify());
}

INSTANTIATE_TEST_SUITE_P(Sqlite, HttpLimitsTest, testing::Values(Backend::Sqlite), BackendName);

}  // namespace
}  // namespace reef::server::test
