#include "server/server.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

#include "server/mailer.h"
#include "server/refusal_codes.h"
#include "server/secrets.h"
#include "server/store.h"
#include "server/usage_log.h"
#include "server/version_gate.h"
#include "server/wire.h"

namespace reef::server {

namespace {

// A request body may hold a backup at its size limit plus the other members.
constexpr std::size_t kBodySlack = 64 * 1024;

void Log(const std::string& line) { std::fprintf(stderr, "reefledger-server: %s\n", line.c_str()); }

bool MakeDir(const std::string& dir, std::string* error) {
    if (::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST) return true;
    *error = "cannot create " + dir;
    return false;
}

}  // namespace

struct Server::Impl {
    ServerOptions opt;
    std::unique_ptr<Store> store;
    std::unique_ptr<Mailer> mailer;
    std::unique_ptr<PasswordHasher> hasher;
    std::unique_ptr<AccountService> accounts;
    std::unique_ptr<UsageLog> usage;
    std::unique_ptr<httplib::Server> accountHttp;
    std::unique_ptr<httplib::Server> logHttp;
    std::thread accountThread;
    std::thread logThread;
    int accountPort = 0;
    int logPort = 0;

    std::unique_ptr<httplib::Server> MakeHttp(std::string* error) {
        std::unique_ptr<httplib::Server> http;
        if (opt.tlsCert.empty() && opt.tlsKey.empty()) {
            http = std::make_unique<httplib::Server>();
        } else {
            if (opt.tlsCert.empty() || opt.tlsKey.empty()) {
                *error = "--tls-cert and --tls-key go together";
                return nullptr;
            }
            auto tls =
                std::make_unique<httplib::SSLServer>(opt.tlsCert.c_str(), opt.tlsKey.c_str());
            if (!tls->is_valid()) {
                *error = "cannot load the certificate " + opt.tlsCert + " or its key";
                return nullptr;
            }
            SSL_CTX_set_min_proto_version(tls->ssl_context(), TLS1_2_VERSION);
            http = std::move(tls);
        }
        // SO_REUSEADDR only: without SO_REUSEPORT a second server cannot bind the same port.
        http->set_socket_options([](socket_t sock) {
            int yes = 1;
            ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        http->set_tcp_nodelay(true);
        http->set_keep_alive_max_count(100);
        // An idle kept-alive connection holds its thread, and a stop waits for it, for
        // this long.
        http->set_keep_alive_timeout(1);
        http->set_read_timeout(30, 0);
        http->set_write_timeout(30, 0);
        const int threads = std::max(1, opt.threads);
        http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
        http->set_exception_handler(
            [](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
                std::string what = "unknown";
                try {
                    std::rethrow_exception(ep);
                } catch (const std::exception& e) {
                    what = e.what();
                } catch (...) {
                }
                Log("request failed: " + what);
                res.status = 500;
                res.set_content(ReplyRecord(codes::kServerFailed, ""), "application/json");
            });
        return http;
    }

    void AccountRoute(httplib::Server& http, const char* path,
                      Reply (AccountService::*handler)(std::string_view)) {
        http.Get(path, [this, handler](const httplib::Request& req, httplib::Response& res) {
            Reply r = (accounts.get()->*handler)(DecodedQuery(req.target));
            res.set_content(ReplyRecord(r.code, r.data), "application/json");
        });
    }

    void Routes() {
        AccountRoute(*accountHttp, "/creatRole", &AccountService::Login);
        AccountRoute(*accountHttp, "/RequestVerificationCode", &AccountService::RequestCode);
        AccountRoute(*accountHttp, "/modifyPassword", &AccountService::ModifyPassword);
        AccountRoute(*accountHttp, "/downloadData", &AccountService::DownloadData);
        AccountRoute(*accountHttp, "/deleteRole", &AccountService::DeleteRole);
        accountHttp->Post("/saveData", [this](const httplib::Request& req, httplib::Response& res) {
            Reply r = accounts->SaveData(req.body);
            res.set_content(ReplyRecord(r.code, r.data), "application/json");
        });
        accountHttp->set_payload_max_length(opt.limits.maxBackup + kBodySlack);

        logHttp->Get("/config/?", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string client = QueryValue(req.target, "client").value_or("");
            res.set_content(VersionAccepted(client, opt.minVersion) ? "ok" : "upgrade",
                            "text/plain");
        });
        logHttp->Get("/log/?", [this](const httplib::Request& req, httplib::Response& res) {
            if (auto line = QueryValue(req.target, "data")) usage->Append(*line);
            res.set_content("ok", "text/plain");
        });
        logHttp->set_payload_max_length(64 * 1024);
    }

    bool Bind(httplib::Server& http, int wanted, int* bound, std::string* error) {
        if (wanted == 0) {
            *bound = http.bind_to_any_port(opt.bindAddress);
            if (*bound > 0) return true;
        } else if (http.bind_to_port(opt.bindAddress, wanted)) {
            *bound = wanted;
            return true;
        }
        *error = "cannot listen on " + opt.bindAddress + ":" + std::to_string(wanted);
        return false;
    }
};

Server::Server(ServerOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->opt = std::move(options);
}

Server::~Server() { Stop(); }

bool Server::Start(std::string* error) {
    Impl& m = *impl_;
    const ServerOptions& o = m.opt;
    const Clock& clock = o.clock ? *o.clock : *core::SystemClock();
    if (!MakeDir(o.dataDir, error)) return false;

    m.store =
        OpenStore(o.dbUrl.empty() ? "sqlite:" + o.dataDir + "/server.sqlite" : o.dbUrl, error);
    if (!m.store) return false;
    if (!o.smtpUrl.empty()) {
        m.mailer = MakeSmtpMailer(o.smtpUrl, o.mailFrom);
    } else {
        const std::string outbox = o.mailOutbox.empty() ? o.dataDir + "/outbox" : o.mailOutbox;
        if (!MakeDir(outbox, error)) return false;
        m.mailer = MakeOutboxMailer(outbox, o.mailFrom);
    }
    unsigned cores = o.hashConcurrency ? o.hashConcurrency : std::thread::hardware_concurrency();
    m.hasher = std::make_unique<PasswordHasher>(cores ? cores : 1);
    m.accounts = std::make_unique<AccountService>(*m.store, *m.mailer, *m.hasher, clock, o.limits);
    m.usage = std::make_unique<UsageLog>(o.dataDir + "/usage.log");
    if (!m.usage->Open(error)) return false;

    m.accountHttp = m.MakeHttp(error);
    if (!m.accountHttp) return false;
    m.logHttp = m.MakeHttp(error);
    if (!m.logHttp) return false;
    m.Routes();
    if (!m.Bind(*m.accountHttp, o.accountPort, &m.accountPort, error)) return false;
    if (!m.Bind(*m.logHttp, o.logPort, &m.logPort, error)) return false;
    m.accountThread = std::thread([&m] { m.accountHttp->listen_after_bind(); });
    m.logThread = std::thread([&m] { m.logHttp->listen_after_bind(); });
    // A stop() that came before the loops run would be lost, so wait until they do.
    while (!m.accountHttp->is_running() || !m.logHttp->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void Server::Stop() {
    Impl& m = *impl_;
    if (m.accountHttp) m.accountHttp->stop();
    if (m.logHttp) m.logHttp->stop();
    if (m.accountThread.joinable()) m.accountThread.join();
    if (m.logThread.joinable()) m.logThread.join();
    m.accountHttp.reset();
    m.logHttp.reset();
}

int Server::AccountPort() const { return impl_->accountPort; }
int Server::LogPort() const { return impl_->logPort; }

}  // namespace reef::server
