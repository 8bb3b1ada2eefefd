// The reefledger-server binary: durable answers across SIGKILL, a clean stop on SIGTERM (its
// hash workers with it), and nothing secret in what it prints.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <regex>
#include <thread>

#include "server/refusal_codes.h"
#include "tests/process_state.h"
#include "tests/server_fixture.h"

namespace reef::server::test {
namespace {

using namespace std::chrono_literals;

// A file that does not exist yet reads as empty, which the start-up loop below relies on while the
// child has not opened its error file.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One run of the real binary on loopback with TLS and ports of its own choosing.
class ServerProcess {
public:
    // maxFiles, when given, is the process's descriptor limit (soft and hard).
    ServerProcess(const fs::path& dataDir, const fs::path& errFile,
                  std::vector<std::string> extra = {}, rlim_t maxFiles = 0) {
        // Port 0 lets the system choose, so runs side by side do not collide; the real numbers are
        // read from what the server prints.
        std::vector<std::string> args = {std::string(REEF_BINARY_DIR) + "/server/reefledger-server",
                                         "--data-dir",
                                         dataDir.string(),
                                         "--tls-cert",
                                         (CertDir() / "server.pem").string(),
                                         "--tls-key",
                                         (CertDir() / "server.key").string(),
                                         "--account-port",
                                         "0",
                                         "--log-port",
                                         "0"};
        args.insert(args.end(), extra.begin(), extra.end());
        // The child points its stderr at errFile, lowers its descriptor limit if asked, and
        // becomes the server. The parent then follows that file until the ports appear.
        pid_ = ::fork();
        if (pid_ == 0) {
            int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, 2);
            // 0 leaves the inherited limit as it is.
            if (maxFiles) {
                const rlimit files{maxFiles, maxFiles};
                ::setrlimit(RLIMIT_NOFILE, &files);
            }
            // execv needs a null-terminated array of writable pointers; they point into args,
            // which outlives the call.
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        // The first line names both ports.
        const std::regex ready("account server on [^:]+:(\\d+), log server on [^:]+:(\\d+)");
        // Waits about 10 seconds at most. A server that did not start leaves the port at 0, which
        // is why the tests check AccountPort() first and print the error file.
        for (int i = 0; i < 1000 && accountPort_ == 0; ++i) {
            std::smatch m;
            std::string err = ReadFile(errFile);
            if (std::regex_search(err, m, ready)) {
                accountPort_ = std::stoi(m[1]);
                logPort_ = std::stoi(m[2]);
            } else {
                std::this_thread::sleep_for(10ms);
            }
        }
    }
    // Kills and reaps a server that is still running, so a failed assertion leaves no process
    // behind. After a successful Wait() there is nothing to do.
    ~ServerProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    int AccountPort() const { return accountPort_; }
    pid_t Pid() const { return pid_; }
    int LogPort() const { return logPort_; }
    // Sends `sig` and waits up to `limit` for the exit; the exit status, or -1.
    int Signal(int sig, std::chrono::milliseconds limit) {
        ::kill(pid_, sig);
        return Wait(limit);
    }
    // Waits up to `limit` for the exit; the exit status, or -1.
    int Wait(std::chrono::milliseconds limit) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                // The process is reaped and its id may be given to another one, so the destructor
                // must not signal it.
                pid_ = -1;
                // This is the raw wait status, to be read with WIFEXITED and WEXITSTATUS.
                return status;
            }
            std::this_thread::sleep_for(10ms);
        }
        // The process still runs and still belongs to this object.
        return -1;
    }

private:
    pid_t pid_ = -1;
    int accountPort_ = 0;
    int logPort_ = 0;
};

class ServerProcessTest : public ServerTest {};

// Six threads upload without pause until the server is killed, recording what was sent and what
// was answered. A second run on the same data must then return, for each account with an answered
// upload, that upload or the one still in flight.
TEST_P(ServerProcessTest, EveryAnsweredUploadSurvivesSigkill) {
    const fs::path data = dir_ / "data";
    std::vector<std::string> extra;
    // Without a URL the option is left out and the server uses its default database. Both runs get
    // the same options, so the second opens what the first wrote.
    if (!options_.dbUrl.empty()) extra = {"--db", options_.dbUrl};
    // The quote, '&', '%' and '#' have to survive JSON and URL encoding.
    const std::string pw = "s\"ecret & 100% #pw";
    constexpr int kThreads = 6;
    constexpr int kAccounts = 4;  // per thread
    auto email = [](int t, int a) {
        return "t" + std::to_string(t) + "a" + std::to_string(a) + "@example.com";
    };

    // Both maps are shared by the upload threads and guarded by the mutex until the threads are
    // joined.
    std::map<std::string, std::string> acked;    // the last upload answered "200"
    std::map<std::string, std::string> pending;  // sent, no answer yet
    std::mutex mutex;
    std::atomic<int> answered{0};
    {
        ServerProcess server(data, dir_ / "run1.err", extra);
        ASSERT_NE(server.AccountPort(), 0) << ReadFile(dir_ / "run1.err");
        // Each thread's accounts are made from an address of their own, as many users would.
        for (int t = 0; t < kThreads; ++t) {
            Client setup(server.AccountPort(), "127.0.6." + std::to_string(t + 1));
            for (int a = 0; a < kAccounts; ++a)
                ASSERT_EQ(setup.Get("creatRole", LoginJson(email(t, a), pw)).code, "200");
        }

        std::atomic<bool> stop{false};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // A thread works on its own four accounts, so an account has at most one upload under
            // way and one pending entry is enough.
            threads.emplace_back([&, t] {
                Client client(server.AccountPort());
                for (int round = 0; !stop; ++round) {
                    const std::string who = email(t, round % kAccounts);
                    // Length, letter and ending change with the round: round 1 of thread 2 is
                    // 20037 times 'B' and then "|2/1". A truncated or mixed blob cannot pass for
                    // another upload.
                    const std::string blob = std::string(20000 + round * 37, 'A' + round % 26) +
                                             "|" + std::to_string(t) + "/" + std::to_string(round);
                    {
                        std::lock_guard lock(mutex);
                        // Noted before sending, because the server may store the upload and die
                        // before it answers.
                        pending[who] = blob;
                    }
                    Answer a = client.Post("saveData",
                                           UploadJson(who, pw, blob, std::to_string(round + 1)));
                    // The pending entry stays, as the fate of this upload is unknown.
                    if (a.code != "200") return;  // the server is gone
                    std::lock_guard lock(mutex);
                    // Both maps change under one lock, together with the answer they stand for.
                    acked[who] = blob;
                    pending.erase(who);
                    ++answered;
                }
            });
        }
        auto until = std::chrono::steady_clock::now() + 60s;
        // Enough answers to have something to check, with a time limit in case the server stops
        // answering.
        while (answered < 60 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(5ms);
        // Looked up while the server lives; once it is dead they are no longer its children and
        // could not be found this way.
        const std::vector<int> workers = reef::test::ChildrenNamed("reef-hash", server.Pid());
        EXPECT_FALSE(workers.empty());
        server.Signal(SIGKILL, 5s);
        // Set after the kill, so that uploads are still running when it strikes.
        stop = true;
        for (auto& th : threads) th.join();
        // The hash workers end when their server is gone.
        for (int id : workers) EXPECT_TRUE(reef::test::WaitForState(id, 'Z')) << id;
    }
    ASSERT_GE(answered.load(), 60);

    ServerProcess again(data, dir_ / "run2.err", extra);
    ASSERT_NE(again.AccountPort(), 0) << ReadFile(dir_ / "run2.err");
    Client client(again.AccountPort());
    for (const auto& [who, blob] : acked) {
        SCOPED_TRACE(who);
        Answer down = client.Get("downloadData", LoginJson(who, pw));
        ASSERT_EQ(down.code, "200");
        auto later = pending.find(who);
        // A write cut off before its answer may or may not have landed; nothing else may
        // differ from the last answered one.
        bool inFlight = later != pending.end() && down.data == later->second;
        // Prints the size alone, as a blob has more than 20000 characters.
        EXPECT_TRUE(down.data == blob || inFlight) << "got " << down.data.size() << " bytes";
    }
    // What the server printed holds no password.
    for (const char* f : {"run1.err", "run2.err"})
        EXPECT_EQ(ReadFile(dir_ / f).find("ecret"), std::string::npos);
}

TEST_P(ServerProcessTest, SigtermStopsCleanlyAndTheDataStays) {
    std::vector<std::string> extra;
    if (!options_.dbUrl.empty()) extra = {"--db", options_.dbUrl};
    {
        ServerProcess server(dir_ / "data", dir_ / "run1.err", extra);
        ASSERT_NE(server.AccountPort(), 0) << ReadFile(dir_ / "run1.err");
        Client client(server.AccountPort());
        ASSERT_EQ(client.Get("creatRole", LoginJson("term@example.com", "pw")).code, "200");
        ASSERT_EQ(client.Post("saveData", UploadJson("term@example.com", "pw", "QUJD", "7")).code,
                  "200");
        const std::vector<int> workers = reef::test::ChildrenNamed("reef-hash", server.Pid());
        EXPECT_FALSE(workers.empty());
        int status = server.Signal(SIGTERM, 10s);
        // Also fails when the wait ran out: the -1 does not read as a normal exit.
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // The server ended its hash workers and reaped them: none is left, not even a zombie.
        for (int id : workers) EXPECT_EQ(reef::test::ReadProcess(id).state, 0) << id;
    }
    ServerProcess again(dir_ / "data", dir_ / "run2.err", extra);
    Client client(again.AccountPort());
    // creatRole on an existing account with the right password answers with the number stored by
    // its last upload, here "7".
    EXPECT_EQ(client.Get("creatRole", LoginJson("term@example.com", "pw")).data, "7");
    EXPECT_EQ(client.Get("downloadData", LoginJson("term@example.com", "pw")).data, "QUJD");
}

TEST_P(ServerProcessTest, SigtermAnswersUnhealthyAndFinishesAnUploadUnderWay) {
    // The delay keeps the ports open for a while after SIGTERM, so that the 503 answers can be
    // seen before connections fail.
    std::vector<std::string> extra = {"--drain-delay", "600"};
    if (!options_.dbUrl.empty()) extra.insert(extra.end(), {"--db", options_.dbUrl});
    const std::string blob(200'000, 'Q');
    {
        ServerProcess server(dir_ / "data", dir_ / "run1.err", extra);
        ASSERT_NE(server.AccountPort(), 0) << ReadFile(dir_ / "run1.err");
        Client client(server.AccountPort());
        ASSERT_EQ(client.Get("creatRole", LoginJson("drain@example.com", "pw")).code, "200");
        // Both ports are healthy beforehand, so the later 503 comes from the stop.
        for (int port : {server.AccountPort(), server.LogPort()})
            EXPECT_EQ(Client(port).GetRaw("/healthz").status, 200);

        // The upload's body stops halfway until the stop is under way.
        const std::string body = UploadJson("drain@example.com", "pw", blob, "5");
        // halfway tells the test that half the body is written; go lets the uploader send the
        // rest.
        std::atomic<bool> halfway{false}, go{false};
        Answer upload;
        // Uses httplib directly, because its content provider lets the test hold the body back in
        // the middle of a request.
        std::thread uploader([&] {
            httplib::SSLClient http("127.0.0.1", server.AccountPort());
            http.set_ca_cert_path((CertDir() / "ca.pem").c_str());
            http.enable_server_certificate_verification(true);
            upload = ToAnswer(http.Post(
                "/saveData", body.size(),
                [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    // The first call writes half the body. The next one starts at that offset and
                    // blocks until go is set, then writes the remainder.
                    if (offset == 0) {
                        sink.write(body.data(), body.size() / 2);
                        halfway = true;
                        return true;
                    }
                    while (!go) std::this_thread::sleep_for(5ms);
                    sink.write(body.data() + offset, body.size() - offset);
                    return true;
                },
                "application/json"));
        });
        while (!halfway) std::this_thread::sleep_for(5ms);
        // Gives the first half time to reach the server, so that the request is under way when the
        // signal arrives.
        std::this_thread::sleep_for(100ms);
        ::kill(server.Pid(), SIGTERM);
        // Health checks fail at once; after the delay the ports close. The upload under
        // way still ends well.
        auto health = [&] { return Client(server.AccountPort()).GetRaw("/healthz").status; };
        // Leaves the loop at the first answer other than 200, which must be 503 and not yet a
        // failed connection.
        int status = 200;
        for (int i = 0; i < 100 && status == 200; ++i) status = health();
        EXPECT_EQ(status, 503);
        // Then waits up to about 5 seconds for status 0, meaning that no answer came because the
        // port is closed.
        for (int i = 0; i < 100 && status != 0; ++i) {
            std::this_thread::sleep_for(50ms);
            status = health();
        }
        EXPECT_EQ(status, 0);
        // The upload goes on after new connections are already refused, so its success shows that
        // the server waited for it.
        go = true;
        uploader.join();
        EXPECT_EQ(upload.code, "200");
        status = server.Wait(10s);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    ServerProcess again(dir_ / "data", dir_ / "run2.err", extra);
    EXPECT_EQ(
        Client(again.AccountPort()).Get("downloadData", LoginJson("drain@example.com", "pw")).data,
        blob);
}

// Takes SMTP connections and never answers, as a relay that hangs.
class SilentRelay {
public:
    // No thread is needed: the kernel completes connections from the backlog, and a client then
    // waits for a greeting that does not come.
    SilentRelay() { listen_ = ListenOnLoopback(4, &port_); }
    ~SilentRelay() {
        if (session_ >= 0) ::close(session_);
        ::close(listen_);
    }
    std::string Url() const { return "smtp://127.0.0.1:" + std::to_string(port_); }
    // Waits for a server to begin handing a mail over.
    void Accept() { session_ = ::accept(listen_, nullptr, nullptr); }

private:
    int listen_ = -1;
    // Stays -1 until Accept(), so the destructor knows whether there is a session to close.
    int session_ = -1;
    int port_ = 0;
};

// Replicas share a PostgreSQL database.
class ReplicaProcessTest : public ServerProcessTest {};

TEST_P(ReplicaProcessTest, AMailQueuedByAKilledReplicaIsSentOnceByAnother) {
    // Declared outside the block, so that it outlives the first replica and the session stays open
    // until the kill.
    SilentRelay relay;
    {
        ServerProcess first(dir_ / "first", dir_ / "run1.err",
                            {"--db", options_.dbUrl, "--smtp", relay.Url()});
        ASSERT_NE(first.AccountPort(), 0) << ReadFile(dir_ / "run1.err");
        Client client(first.AccountPort());
        ASSERT_EQ(client.Get("creatRole", LoginJson("queued@example.com", "old")).code, "200");
        ASSERT_EQ(client.Get("RequestVerificationCode", CodeJson("queued@example.com", "EN")).code,
                  "200");
        relay.Accept();  // the first replica holds the mail now
        // The relay has accepted the connection but confirmed nothing, so the mail must still
        // count as unsent in the shared database.
        first.Signal(SIGKILL, 5s);
    }
    options_.mailQueue.pollMs = 50;
    options_.clock = nullptr;  // the first replica's clock, so that the mail is due
    // The second replica runs inside the test and delivers to its outbox, where Mails() can read
    // it.
    StartServer();
    std::vector<std::string> mails;
    for (int i = 0; i < 100 && mails.empty(); ++i) {
        std::this_thread::sleep_for(50ms);
        mails = Mails();
    }
    ASSERT_EQ(mails.size(), 1u);
    // About six more polls at 50 ms, in which a second copy would show up.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(Mails().size(), 1u);
    // The code in the mail was issued through the first replica and is still accepted by the
    // second.
    EXPECT_EQ(
        Account()
            .Get("modifyPassword", ModifyJson("queued@example.com", MailCode(mails[0]), "new"))
            .code,
        "200");
}

TEST(ServerProcess, BadOptionsAreRefusedWithAReason) {
    const fs::path dir = TempDir("server-opts");
    const std::string bin = std::string(REEF_BINARY_DIR) + "/server/reefledger-server";
    // The options to add and a part of the message that must appear on stderr.
    struct Case {
        std::string args;
        const char* says;
    } cases[] = {
        {"--frobnicate 1", "unknown option"},
        {"--account-port 70000", "bad port"},
        {"--tls-cert " + (CertDir() / "server.pem").string(), "go together"},
        {"--tls-cert /nonexistent --tls-key /nonexistent", "cannot load the certificate"},
        {"--db mysql://x", "unknown database URL"},
        {"--mail-outbox /tmp/x --smtp smtp://127.0.0.1", "exclude each other"},
        {"--trusted-proxy balancer.example", "bad address"},
        {"--drain-delay soon", "bad delay"},
        {"--limit backups-per-account-hour=0", "bad limit"},
        {"--limit accounts-per-hour=5", "bad limit"},
        {"--limit codes-per-address-minute", "bad limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string err = (dir / "err").string();
        // The arguments are left unquoted so that the shell splits them into words. The error file
        // is overwritten by each case, so a message cannot be taken from the one before.
        const std::string cmd = bin + " --data-dir '" + (dir / "d").string() +
                                "' --account-port 0 --log-port 0 " + c.args + " 2>'" + err + "'";
        // Returns when the server exits, so the refusal must end the process; a server that
        // accepted the option would run on and hold the test here.
        int status = std::system(cmd.c_str());
        EXPECT_NE(status, 0);
        EXPECT_THAT(ReadFile(err), testing::HasSubstr(c.says));
    }
    fs::remove_all(dir);
}

// A flood of connections on the account port stops at that port's share of the descriptors:
// the extra ones are closed at once, and version checks on the other port are answered.
TEST_P(ServerProcessTest, AConnectionFloodLeavesDescriptorsForTheOtherPort) {
    // With 700 descriptors the 650 connections would fit in the process as a whole, but they
    // exceed what the account port may use.
    ServerProcess server(dir_ / "data", dir_ / "flood.err", {}, 700);
    ASSERT_NE(server.AccountPort(), 0) << ReadFile(dir_ / "flood.err");
    std::vector<int> flood;
    for (int i = 0; i < 650; ++i) {
        const int fd = ConnectFrom(server.AccountPort(), "127.0.0.9");
        if (fd >= 0) flood.push_back(fd);
    }
    int closed = 0;
    for (int fd : flood) {
        pollfd p{fd, POLLIN, 0};
        char c;
        // A closed connection becomes readable and recv gives 0 or an error, while an open one has
        // nothing to read. The poll waits up to 2 seconds until the first closed one is found;
        // after that the others are checked without waiting.
        if (::poll(&p, 1, closed ? 0 : 2000) == 1 && ::recv(fd, &c, 1, MSG_DONTWAIT) <= 0) ++closed;
    }
    // More than 400 of 650 closed means that fewer than 250 were kept.
    EXPECT_GT(closed, 400);
    // Asked while the flood's sockets are still open on this side, as they are closed afterwards.
    EXPECT_EQ(Client(server.LogPort()).GetRaw("/config/?client=1.0.0").body, "ok");
    for (int fd : flood) ::close(fd);
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerProcessTest,
                         testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);
// Replicas need a database they can share, so SQLite is left out here.
INSTANTIATE_TEST_SUITE_P(Postgres, ReplicaProcessTest, testing::Values(Backend::Postgres),
                         BackendName);

}  // namespace
}  // namespace reef::server::test
