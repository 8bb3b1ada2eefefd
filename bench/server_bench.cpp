// reefledger-server on loopback with TLS: one Argon2id hash, verifications per second of the
// server's hasher and of libsodium in threads and in processes, logins per second with hashing
// capped at the number of cores, and the latency of 1 MB backups.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sodium.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/secrets.h"
#include "server/server.h"
#include "server/wire.h"

namespace {

namespace fs = std::filesystem;
using reef::server::PasswordHasher;
using reef::server::Server;
using reef::server::ServerOptions;

fs::path g_dir;

std::string LoginTarget(const std::string& email) {
    return "/creatRole?" +
           reef::server::QueryEncode("{\"email\":\"" + email + "\",\"passWord\":\"bench pw\"}");
}

std::unique_ptr<httplib::SSLClient> NewClient(int port) {
    auto c = std::make_unique<httplib::SSLClient>("127.0.0.1", port);
    c->set_ca_cert_path((g_dir / "cert/ca.pem").c_str());
    c->enable_server_certificate_verification(true);
    c->set_url_encode(false);
    c->set_read_timeout(60, 0);
    return c;
}

// One server for the whole run, on ports of its own choosing.
Server& TheServer() {
    static std::unique_ptr<Server> server = [] {
        ServerOptions o;
        o.dataDir = (g_dir / "data").string();
        o.tlsCert = (g_dir / "cert/server.pem").string();
        o.tlsKey = (g_dir / "cert/server.key").string();
        o.accountPort = 0;
        o.logPort = 0;
        // The bench makes its accounts from one address and backs up more often than users
        // may: the volume limits would refuse it.
        o.limits.accountsPerClientHour = 1000;
        o.limits.backupsPerHour = 1000;
        o.limits.backupBytesPerDay = 1e12;
        auto s = std::make_unique<Server>(o);
        std::string error;
        if (!s->Start(&error)) {
            std::fprintf(stderr, "server: %s\n", error.c_str());
            std::exit(1);
        }
        return s;
    }();
    return *server;
}

void BM_Argon2idHash(benchmark::State& state) {
    PasswordHasher hasher(1);
    for (auto _ : state) benchmark::DoNotOptimize(hasher.Hash("correct horse battery staple"));
}
BENCHMARK(BM_Argon2idHash)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Twice as many clients as cores log in to existing accounts for a few seconds: one
// Argon2id verification per request, at most one per core at a time.
void BM_Logins(benchmark::State& state) {
    const int port = TheServer().AccountPort();
    const int clients = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::atomic<long> done{0};
        std::atomic<bool> failed{false};
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(4);
        std::vector<std::thread> threads;
        auto t0 = std::chrono::steady_clock::now();
        for (int t = 0; t < clients; ++t) {
            threads.emplace_back([&, t] {
                auto client = NewClient(port);
                const std::string target = LoginTarget("login" + std::to_string(t) + "@bench.test");
                while (std::chrono::steady_clock::now() < until) {
                    auto r = client->Get(target.c_str());
                    if (!r || r->body.find("\"200\"") == std::string::npos) failed = true;
                    ++done;
                }
            });
        }
        for (auto& th : threads) th.join();
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (failed) state.SkipWithError("login refused");
        state.counters["logins_per_s"] = done / seconds;
    }
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * v.size()))];
}

// Verifications per second with every core busy (or on one core), without the server: the
// server's hasher (its worker processes, at most one hash per core at a time) called from
// as many threads as cores, against libsodium's crypto_pwhash_str_verify called bare in as
// many separate processes, and in as many threads of one process (where the memory each
// hash maps for itself queues on the one memory map); on one core, the hasher with one
// worker against the bare call. The ratios of the medians:
//   server_bench --benchmark_filter=BM_Verifies --benchmark_repetitions=5 \
//     --benchmark_enable_random_interleaving=true
// and bench/argon2id_figures.sh prints them.
enum class Verifier { Server, Libsodium };

long VerifyFor(Verifier kind, PasswordHasher* hasher, const std::string& hash,
               std::chrono::steady_clock::time_point until) {
    long done = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (kind == Verifier::Server) {
            if (hasher->Verify(hash, "bench pw") != PasswordHasher::Verdict::Right) std::abort();
        } else if (crypto_pwhash_str_verify(hash.c_str(), "bench pw", 8) != 0) {
            std::abort();
        }
        ++done;
    }
    return done;
}

void BM_Verifies(benchmark::State& state) {
    const auto kind = static_cast<Verifier>(state.range(0));
    const bool processes = state.range(1) != 0;
    const int workers =
        state.range(2) ? 1 : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::unique_ptr<PasswordHasher> hasher;
    if (kind == Verifier::Server) hasher = std::make_unique<PasswordHasher>(workers);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, "bench pw", 8, 2, 19u * 1024u * 1024u,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        std::abort();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const auto until = t0 + std::chrono::seconds(3);
        long done = 0;
        if (processes) {
            int fds[2];
            if (::pipe(fds) != 0) std::abort();
            std::vector<pid_t> children;
            for (int i = 0; i < workers; ++i) {
                const pid_t pid = ::fork();
                if (pid == 0) {
                    long mine = VerifyFor(kind, nullptr, hash, until);
                    if (::write(fds[1], &mine, sizeof mine) != sizeof mine) ::_exit(1);
                    ::_exit(0);
                }
                children.push_back(pid);
            }
            for (int i = 0; i < workers; ++i) {
                long n = 0;
                if (::read(fds[0], &n, sizeof n) == sizeof n) done += n;
            }
            for (pid_t pid : children) ::waitpid(pid, nullptr, 0);
            ::close(fds[0]);
            ::close(fds[1]);
        } else {
            std::atomic<long> total{0};
            std::vector<std::thread> threads;
            for (int i = 0; i < workers; ++i)
                threads.emplace_back([&] { total += VerifyFor(kind, hasher.get(), hash, until); });
            for (auto& th : threads) th.join();
            done = total;
        }
        state.counters["verifies_per_s"] =
            done / std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.counters["workers"] = workers;
    }
}
BENCHMARK(BM_Verifies)
    ->ArgNames({"libsodium", "processes", "one_core"})
    ->Args({0, 0, 0})
    ->Args({1, 1, 0})
    ->Args({1, 0, 0})
    ->Args({0, 0, 1})
    ->Args({1, 0, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// On one core, call by call: the server's hasher (one worker) and the bare libsodium call
// take turns, so that the load of a shared machine falls on both alike; the medians and p90
// of each, and the verifications per second of the hasher against the bare call's (the
// ratio of the medians).
void BM_VerifyOneCoreInTurns(benchmark::State& state) {
    PasswordHasher hasher(1);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, "bench pw", 8, 2, 19u * 1024u * 1024u,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        std::abort();
    std::vector<double> server, bare;
    const auto timed = [](auto&& verify) {
        const auto t0 = std::chrono::steady_clock::now();
        verify();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
            .count();
    };
    const auto viaServer = [&] {
        if (hasher.Verify(hash, "bench pw") != PasswordHasher::Verdict::Right) std::abort();
    };
    const auto viaLibsodium = [&] {
        if (crypto_pwhash_str_verify(hash, "bench pw", 8) != 0) std::abort();
    };
    for (auto _ : state) {
        // Which goes first alternates, so that neither always follows the other.
        if (server.size() % 2 == 0) {
            server.push_back(timed(viaServer));
            bare.push_back(timed(viaLibsodium));
        } else {
            bare.push_back(timed(viaLibsodium));
            server.push_back(timed(viaServer));
        }
    }
    state.counters["server_p50_ms"] = Percentile(server, 0.5);
    state.counters["server_p90_ms"] = Percentile(server, 0.9);
    state.counters["libsodium_p50_ms"] = Percentile(bare, 0.5);
    state.counters["libsodium_p90_ms"] = Percentile(bare, 0.9);
    state.counters["server_vs_libsodium"] = Percentile(bare, 0.5) / Percentile(server, 0.5);
}
BENCHMARK(BM_VerifyOneCoreInTurns)->Iterations(100)->Unit(benchmark::kMillisecond);

// One client, 1 MB blobs: the upload (its password check included) and the download.
void BM_Backup1MB(benchmark::State& state) {
    const int port = TheServer().AccountPort();
    auto client = NewClient(port);
    const std::string email = "backup@bench.test";
    client->Get(LoginTarget(email).c_str());
    std::string blob(1 << 20, 'A');
    std::vector<double> up, down;
    for (auto _ : state) {
        blob[up.size() % blob.size()] = 'B';
        std::string body = "{\"email\":\"" + email + "\",\"passWord\":\"bench pw\",\"data\":\"" +
                           blob + "\",\"saveTime\":\"" + std::to_string(up.size() + 1) + "\"}";
        auto t0 = std::chrono::steady_clock::now();
        auto r = client->Post("/saveData", body, "application/json");
        auto t1 = std::chrono::steady_clock::now();
        auto d = client->Get(
            ("/downloadData?" +
             reef::server::QueryEncode("{\"email\":\"" + email + "\",\"passWord\":\"bench pw\"}"))
                .c_str());
        auto t2 = std::chrono::steady_clock::now();
        if (!r || r->body.find("\"200\"") == std::string::npos || !d ||
            d->body.size() < blob.size())
            state.SkipWithError("backup failed");
        up.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        down.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    state.counters["upload_p50_ms"] = Percentile(up, 0.50);
    state.counters["upload_p99_ms"] = Percentile(up, 0.99);
    state.counters["download_p50_ms"] = Percentile(down, 0.50);
    state.counters["download_p99_ms"] = Percentile(down, 0.99);
}
BENCHMARK(BM_Backup1MB)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
    if (sodium_init() < 0) return 1;
    char pattern[] = "/tmp/reef-server-bench.XXXXXX";
    g_dir = ::mkdtemp(pattern);
    const std::string cmd =
        std::string(REEF_SOURCE_DIR) + "/scripts/make-dev-cert '" + (g_dir / "cert").string() + "'";
    if (std::system(cmd.c_str()) != 0) return 1;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Twice as many clients as cores, so that the cap on hashing is what limits.
    benchmark::RegisterBenchmark("BM_Logins", BM_Logins)
        ->Arg(2 * cores)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(g_dir);
    return 0;
}
