// Probes of a running reefledger-server on 127.0.0.1 over TLS, run by
// bench/server_probe.sh against a build of the server:
//   server_probe slow     ACCOUNT LOG CA [ATTACKERS] [ADDRESSES]
//       ATTACKERS (1000) connections that never finish a request, half of them silent
//       TCP and half TLS sending one header line every 10 s, reconnecting when closed,
//       from ADDRESSES (1) loopback addresses other than 127.0.0.1; meanwhile a version
//       check on a new connection every 100 ms: p50, p99, max and failures.
//   server_probe uploads  ACCOUNT LOG CA PID
//       64 clients each upload a 16 MB backup, three rounds: the server's RSS before,
//       its peak, and its RSS 5 s after.
//   server_probe readers  ACCOUNT LOG CA PID
//       60 clients ask for the same 16 MB backup and never read it: the answers they got
//       (200 held, or refused) and the server's RSS before and at its peak.
//   server_probe trickle  ACCOUNT LOG CA
//       4 clients send 1 MB bodies 100 bytes every 500 ms; beside them a normal 1 MB
//       upload: how long it waited.
//   server_probe bodies   ACCOUNT LOG CA PID N
//       N connections from 40 addresses each send a head for a 250 KB body and 200 KB of
//       it, then stop: how many got in, whether the server still answers, its peak RSS.
//   server_probe flood    ACCOUNT LOG CA [N]
//       N (9,000) TCP connections on each port from many addresses; then 20 version
//       checks: how many were answered.
//   server_probe oracle   ACCOUNT LOG CA
//       Reply times of code requests and of failed logins for existing and unknown
//       addresses, 20 samples each on a kept-alive connection: medians.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/wire.h"
#include "tests/server_loopback.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string g_ca;
const std::string kConfig = "/config/?client=1.0.0&cfg=1&platform=android";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * v.size()))];
}

int Connect(int port, const std::string& from) {
    int fd = reef::server::test::ConnectFrom(port, from);
    timeval tv{30, 0};
    if (fd >= 0) {
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    }
    return fd;
}

SSL_CTX* ClientContext() {
    static SSL_CTX* ctx = [] {
        SSL_CTX* c = SSL_CTX_new(TLS_client_method());
        SSL_CTX_load_verify_locations(c, g_ca.c_str(), nullptr);
        SSL_CTX_set_verify(c, SSL_VERIFY_PEER, nullptr);
        return c;
    }();
    return ctx;
}

std::unique_ptr<httplib::SSLClient> NewClient(int port, const std::string& from = "") {
    auto c = std::make_unique<httplib::SSLClient>("127.0.0.1", port);
    c->set_ca_cert_path(g_ca.c_str());
    c->enable_server_certificate_verification(true);
    c->set_url_encode(false);
    c->set_connection_timeout(30, 0);
    c->set_read_timeout(30, 0);
    c->set_write_timeout(30, 0);
    if (!from.empty()) {
        c->set_socket_options([from](int sock) { reef::server::test::BindSource(sock, from); });
    }
    return c;
}

// One attacker: holds a connection that never completes a request, and opens a new one
// whenever the server closes it.
void Attack(int port, const std::string& from, bool tls, const std::atomic<bool>& stop,
            std::atomic<int>& open) {
    while (!stop) {
        int fd = Connect(port, from);
        if (fd < 0) {
            std::this_thread::sleep_for(100ms);
            continue;
        }
        SSL* ssl = nullptr;
        bool up = true;
        if (tls) {
            ssl = SSL_new(ClientContext());
            SSL_set_fd(ssl, fd);
            up = SSL_connect(ssl) == 1;
            if (up) up = SSL_write(ssl, "GET /config/?client=1 HTTP/1.1\r\n", 32) > 0;
        }
        const bool counted = up;
        if (counted) ++open;
        for (int line = 0; up && !stop; ++line) {
            // One header line every 10 s; in between, notice a close at once.
            for (int tick = 0; tick < 100 && !stop && up; ++tick) {
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 100) == 1) {
                    // What the server sends (TLS session tickets) is dropped unread; only
                    // a close matters.
                    char sink[4096];
                    up = ::recv(fd, sink, sizeof sink, 0) > 0;
                }
            }
            if (!up || stop) break;
            if (tls) {
                std::string h = "X-Slow-" + std::to_string(line) + ": 1\r\n";
                up = SSL_write(ssl, h.data(), static_cast<int>(h.size())) > 0;
            }
        }
        if (ssl) SSL_free(ssl);
        ::close(fd);
        if (counted) --open;
    }
}

int Slow(int logPort, int attackers, int addresses) {
    std::atomic<bool> stop{false};
    std::atomic<int> open{0};
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(attackers));
    for (int i = 0; i < attackers; ++i) {
        const std::string from = "127.0.1." + std::to_string(10 + i % addresses);
        threads.emplace_back(Attack, logPort, from, i % 2 == 1, std::cref(stop), std::ref(open));
    }
    std::this_thread::sleep_for(5s);
    std::printf("slow: %d attackers from %d addresses, %d connected after 5 s\n", attackers,
                addresses, open.load());
    std::mutex mutex;
    std::vector<double> times;
    int failed = 0;
    std::vector<std::thread> checks;
    const auto end = Clock::now() + 30s;
    while (Clock::now() < end) {
        checks.emplace_back([&] {
            auto t0 = Clock::now();
            auto r = NewClient(logPort)->Get(kConfig.c_str());
            double ms = Ms(Clock::now() - t0);
            std::lock_guard lock(mutex);
            if (r && r->status == 200 && r->body == "ok")
                times.push_back(ms);
            else
                ++failed;
        });
        std::this_thread::sleep_for(100ms);
    }
    for (auto& t : checks) t.join();
    std::printf("slow: %d attackers connected at the end\n", open.load());
    stop = true;
    for (auto& t : threads) t.join();
    std::printf(
        "slow: version checks answered %zu, failed %d; p50 %.1f ms, p99 %.1f ms, max %.1f ms\n",
        times.size(), failed, Percentile(times, 0.5), Percentile(times, 0.99),
        times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()));
    return 0;
}

long RssKiB(int pid, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field) + 1));
    return -1;
}

std::string LoginTarget(const std::string& command, const std::string& email,
                        const std::string& pw) {
    return "/" + command + "?" +
           reef::server::QueryEncode("{\"email\":\"" + email + "\",\"passWord\":\"" + pw + "\"}");
}

// Uploads `blob` for `email` over a connection of its own, writing the body in pieces so
// that the probe holds one copy of the blob for every client.
bool UploadStreamed(int port, const std::string& email, const std::string& blob) {
    const std::string head = "{\"email\":\"" + email + "\",\"passWord\":\"bench pw\",\"data\":\"";
    const std::string tail = "\",\"saveTime\":\"1\"}";
    int fd = Connect(port, "127.0.0.1");
    if (fd < 0) return false;
    timeval tv{120, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    SSL* ssl = SSL_new(ClientContext());
    SSL_set_fd(ssl, fd);
    bool ok = SSL_connect(ssl) == 1;
    const std::string request =
        "POST /saveData HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
        "Content-Type: application/json\r\nContent-Length: " +
        std::to_string(head.size() + blob.size() + tail.size()) + "\r\n\r\n";
    auto write = [&](const char* p, std::size_t n) {
        while (ok && n > 0) {
            int w = SSL_write(ssl, p, static_cast<int>(std::min<std::size_t>(n, 1 << 20)));
            ok = w > 0;
            p += w;
            n -= static_cast<std::size_t>(w);
        }
    };
    write(request.data(), request.size());
    write(head.data(), head.size());
    write(blob.data(), blob.size());
    write(tail.data(), tail.size());
    std::string reply;
    char buf[4096];
    int n;
    while (ok && (n = SSL_read(ssl, buf, sizeof buf)) > 0)
        reply.append(buf, static_cast<std::size_t>(n));
    SSL_free(ssl);
    ::close(fd);
    const bool stored = reply.find("\"code\":\"200\"") != std::string::npos;
    if (!stored && std::getenv("REEF_PROBE_VERBOSE"))
        std::fprintf(stderr, "upload for %s: %s\n", email.c_str(),
                     reply.substr(0, reply.find("\r\n")).c_str());
    return stored;
}

int Uploads(int accountPort, int pid) {
    constexpr int kClients = 64;
    // Each account from an address of its own, within the accounts one address may make.
    for (int i = 0; i < kClients; ++i)
        NewClient(accountPort, "127.0.7." + std::to_string(1 + i))
            ->Get(LoginTarget("creatRole", "up" + std::to_string(i) + "@bench.test", "bench pw")
                      .c_str());
    std::this_thread::sleep_for(2s);
    const long idle = RssKiB(pid, "VmRSS:");
    const std::string blob(16'000'000, 'A');
    int stored = 0;
    for (int round = 0; round < 3; ++round) {
        std::atomic<int> ok{0};
        std::vector<std::thread> threads;
        auto t0 = Clock::now();
        for (int i = 0; i < kClients; ++i)
            threads.emplace_back([&, i] {
                if (UploadStreamed(accountPort, "up" + std::to_string(i) + "@bench.test", blob))
                    ++ok;
            });
        for (auto& t : threads) t.join();
        std::printf("uploads: round %d: %d of %d stored in %.1f s\n", round + 1, ok.load(),
                    kClients, Ms(Clock::now() - t0) / 1000);
        stored += ok;
    }
    std::this_thread::sleep_for(5s);
    std::printf("uploads: RSS idle %.0f MiB, peak %.0f MiB, 5 s after %.0f MiB (%d stored)\n",
                idle / 1024.0, RssKiB(pid, "VmHWM:") / 1024.0, RssKiB(pid, "VmRSS:") / 1024.0,
                stored);
    return 0;
}

// A TLS connection that sends `request` and reads the status line of the answer only.
struct Unread {
    int fd = -1;
    SSL* ssl = nullptr;
    std::string status;
};

Unread SendUnread(int port, const std::string& request) {
    Unread u;
    u.fd = Connect(port, "127.0.0.1");
    if (u.fd < 0) return u;
    timeval tv{20, 0};
    ::setsockopt(u.fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    u.ssl = SSL_new(ClientContext());
    SSL_set_fd(u.ssl, u.fd);
    if (SSL_connect(u.ssl) != 1 ||
        SSL_write(u.ssl, request.data(), static_cast<int>(request.size())) <= 0)
        return u;
    char buf[12];
    int got = 0;
    while (got < 12) {
        const int n = SSL_read(u.ssl, buf + got, 12 - got);
        if (n <= 0) break;
        got += n;
    }
    u.status.assign(buf, static_cast<std::size_t>(got));
    return u;
}

void Close(Unread& u) {
    if (u.ssl) SSL_free(u.ssl);
    if (u.fd >= 0) ::close(u.fd);
}

int Readers(int accountPort, int pid) {
    NewClient(accountPort)->Get(LoginTarget("creatRole", "big@bench.test", "bench pw").c_str());
    if (!UploadStreamed(accountPort, "big@bench.test", std::string(16'000'000, 'A'))) {
        std::printf("readers: the backup was not stored\n");
        return 1;
    }
    std::this_thread::sleep_for(1s);
    const long idle = RssKiB(pid, "VmRSS:");
    const std::string request = "GET " + LoginTarget("downloadData", "big@bench.test", "bench pw") +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    std::vector<Unread> readers;
    int held = 0, refused = 0;
    for (int i = 0; i < 60; ++i) {
        readers.push_back(SendUnread(accountPort, request));
        if (readers.back().status == "HTTP/1.1 200")
            ++held;
        else
            ++refused;
    }
    std::this_thread::sleep_for(2s);
    std::printf("readers: %d held, %d refused; RSS idle %.0f MiB, peak %.0f MiB\n", held, refused,
                idle / 1024.0, RssKiB(pid, "VmHWM:") / 1024.0);
    for (auto& r : readers) Close(r);
    return 0;
}

int Trickle(int accountPort) {
    NewClient(accountPort)->Get(LoginTarget("creatRole", "normal@bench.test", "bench pw").c_str());
    std::vector<Unread> slow;
    for (int i = 0; i < 4; ++i) {
        Unread u;
        u.fd = Connect(accountPort, "127.0.0.1");
        u.ssl = SSL_new(ClientContext());
        SSL_set_fd(u.ssl, u.fd);
        SSL_connect(u.ssl);
        const std::string head =
            "POST /saveData HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000000\r\n\r\n";
        SSL_write(u.ssl, head.data(), static_cast<int>(head.size()));
        slow.push_back(u);
    }
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
        const std::string bit(100, 'x');
        for (int round = 0; round < 400 && !stop; ++round) {
            for (auto& u : slow) SSL_write(u.ssl, bit.data(), static_cast<int>(bit.size()));
            std::this_thread::sleep_for(500ms);
        }
    });
    std::this_thread::sleep_for(500ms);
    const auto t0 = Clock::now();
    const bool ok = UploadStreamed(accountPort, "normal@bench.test", std::string(1'000'000, 'A'));
    std::printf("trickle: a 1 MB upload beside 4 slow ones %s after %.1f s\n",
                ok ? "stored" : "failed", Ms(Clock::now() - t0) / 1000);
    stop = true;
    trickle.join();
    for (auto& u : slow) Close(u);
    return 0;
}

// Connections that send a request head for a 250 KB body and part of it, then stop, spread
// over 40 loopback addresses: how many the server took in, and its RSS at the peak.
int Bodies(int accountPort, int pid, int connections) {
    const long idle = RssKiB(pid, "VmRSS:");
    const std::string head =
        "POST /saveData HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 250000\r\n\r\n";
    const std::string part(200'000, 'x');
    std::vector<Unread> held(static_cast<std::size_t>(connections));
    std::atomic<int> sent{0}, refused{0};
    std::vector<std::thread> threads;
    constexpr int kThreads = 40;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            const std::string from = "127.0.2." + std::to_string(10 + t);
            for (int i = t; i < connections; i += kThreads) {
                Unread& u = held[static_cast<std::size_t>(i)];
                u.fd = Connect(accountPort, from);
                if (u.fd < 0) {
                    ++refused;
                    continue;
                }
                u.ssl = SSL_new(ClientContext());
                SSL_set_fd(u.ssl, u.fd);
                if (SSL_connect(u.ssl) == 1 &&
                    SSL_write(u.ssl, head.data(), static_cast<int>(head.size())) > 0 &&
                    SSL_write(u.ssl, part.data(), static_cast<int>(part.size())) > 0)
                    ++sent;
                else
                    ++refused;
            }
        });
    for (auto& t : threads) t.join();
    std::this_thread::sleep_for(2s);
    const bool alive = ::kill(pid, 0) == 0;
    auto check =
        NewClient(accountPort)->Get(LoginTarget("creatRole", "b@bench.test", "bench pw").c_str());
    std::printf(
        "bodies: %d of %d unfinished 250 KB bodies sent 200 KB each, %d refused; server "
        "%s, a login %s; RSS idle %.0f MiB, peak %.0f MiB\n",
        sent.load(), connections, refused.load(), alive ? "up" : "gone",
        check && check->status == 200 ? "answered" : "failed", idle / 1024.0,
        RssKiB(pid, "VmHWM:") / 1024.0);
    for (auto& u : held) Close(u);
    return 0;
}

// TCP connections to both ports from many addresses until `perPort` are open on each or
// they fail; then 20 version checks on new connections: how many were answered.
int Flood(int accountPort, int logPort, int perPort) {
    std::vector<int> fds;
    int opened[2] = {0, 0};
    const int ports[2] = {accountPort, logPort};
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < perPort; ++i) {
            const std::string from = "127.0." + std::to_string(10 + p * 40 + i / 250) + "." +
                                     std::to_string(1 + i % 250);
            const int fd = reef::server::test::ConnectFrom(ports[p], from);
            if (fd < 0) break;
            fds.push_back(fd);
            ++opened[p];
        }
    std::this_thread::sleep_for(1s);
    int answered = 0;
    std::vector<double> times;
    for (int i = 0; i < 20; ++i) {
        auto c = NewClient(logPort);
        c->set_connection_timeout(5, 0);
        c->set_read_timeout(5, 0);
        const auto t0 = Clock::now();
        auto r = c->Get(kConfig.c_str());
        if (r && r->status == 200) {
            ++answered;
            times.push_back(Ms(Clock::now() - t0));
        }
    }
    std::printf(
        "flood: %d and %d connections opened on the two ports; version checks answered "
        "%d of 20, p50 %.1f ms\n",
        opened[0], opened[1], answered, Percentile(times, 0.5));
    for (int fd : fds) ::close(fd);
    return 0;
}

int Oracle(int accountPort) {
    constexpr int kSamples = 20;
    auto client = NewClient(accountPort);
    for (int i = 0; i < kSamples; ++i) {
        client->Get(
            LoginTarget("creatRole", "known" + std::to_string(i) + "@bench.test", "right").c_str());
    }
    auto time = [&](const std::string& target) {
        auto t0 = Clock::now();
        auto r = client->Get(target.c_str());
        double ms = Ms(Clock::now() - t0);
        return std::make_pair(ms, r ? r->body : std::string("(failed)"));
    };
    struct Series {
        const char* name;
        std::vector<double> ms;
        std::string lastReply;
    };
    Series series[4] = {{"code request, existing"},
                        {"code request, unknown"},
                        {"failed login, existing"},
                        {"failed login, unknown"}};
    // Interleaved, so that a drift of the machine touches all four alike.
    for (int i = 0; i < kSamples; ++i) {
        const std::string known = "known" + std::to_string(i) + "@bench.test";
        const std::string unknown = "nobody" + std::to_string(i) + "@bench.test";
        auto code = [](const std::string& email) {
            return "/RequestVerificationCode?" +
                   reef::server::QueryEncode("{\"email\":\"" + email + "\",\"Language\":\"EN\"}");
        };
        const std::string targets[4] = {code(known), code(unknown),
                                        LoginTarget("downloadData", known, "wrong"),
                                        LoginTarget("downloadData", unknown, "wrong")};
        for (int s = 0; s < 4; ++s) {
            auto [ms, reply] = time(targets[s]);
            series[s].ms.push_back(ms);
            series[s].lastReply = reply;
        }
    }
    for (const auto& s : series)
        std::printf("oracle: %-24s median %.3f ms, p90 %.3f ms, reply %s\n", s.name,
                    Percentile(s.ms, 0.5), Percentile(s.ms, 0.9), s.lastReply.c_str());
    // The failure-count oracle: six more wrong passwords for one existing and one unknown
    // address.
    for (const char* email : {"known0@bench.test", "nobody0@bench.test"}) {
        std::string codes;
        for (int i = 0; i < 6; ++i) {
            auto r = client->Get(LoginTarget("downloadData", email, "wrong").c_str());
            codes += (r ? r->body.substr(9, 3) : std::string("---")) + " ";
        }
        std::printf("oracle: six more wrong passwords for %s: %s\n", email, codes.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(
            stderr,
            "usage: server_probe slow|uploads|readers|trickle|bodies|flood|oracle ACCOUNT LOG CA "
            "[...]\n");
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    const std::string what = argv[1];
    const int accountPort = std::atoi(argv[2]);
    const int logPort = std::atoi(argv[3]);
    g_ca = argv[4];
    if (what == "slow")
        return Slow(logPort, argc > 5 ? std::atoi(argv[5]) : 1000,
                    argc > 6 ? std::atoi(argv[6]) : 1);
    if (what == "uploads" && argc > 5) return Uploads(accountPort, std::atoi(argv[5]));
    if (what == "oracle") return Oracle(accountPort);
    if (what == "readers" && argc > 5) return Readers(accountPort, std::atoi(argv[5]));
    if (what == "trickle") return Trickle(accountPort);
    if (what == "bodies" && argc > 6)
        return Bodies(accountPort, std::atoi(argv[5]), std::atoi(argv[6]));
    if (what == "flood") return Flood(accountPort, logPort, argc > 5 ? std::atoi(argv[5]) : 9000);
    std::fprintf(stderr, "server_probe: unknown probe %s\n", what.c_str());
    return 2;
}
