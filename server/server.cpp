/*
 * Builds the whole server from its parts and runs two HTTP servers over them. Start makes the
 * parts in order of dependence, adds the routes, binds both ports and then begins serving. An
 * account request goes through a route to AccountService and comes back as a JSON reply record;
 * the log server answers version checks and appends usage lines in plain text. Stop ends the HTTP
 * servers before the mail queue, since a request under way may still queue a mail.
 */
#include "server/server.h"

#include <malloc.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

#include "server/descriptor_room.h"
#include "server/mail_queue.h"
#include "server/mailer.h"
#include "server/rate_limit.h"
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
constexpr std::size_t kLogBodyLimit = 64 * 1024;

void Log(const std::string& line) { std::fprintf(stderr, "reefledger-server: %s\n", line.c_str()); }

bool MakeDir(const std::string& dir, std::string* error) {
    // Only the last part of the path is made, open to the owner alone. A name that already exists
    // counts as success, so a restart reuses the directory.
    if (::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST) return true;
    *error = "cannot create " + dir;
    return false;
}

// Leaves the status as it finds it: a refusal is told by the code in the record, and the error
// handler in MakeHttp sets 500 itself.
void Json(HttpResponse& res, const Reply& r) {
    res.contentType = "application/json";
    res.body = ReplyRecord(r.code, r.data);
}

void Text(HttpResponse& res, int status, std::string body) {
    res.status = status;
    res.contentType = "text/plain";
    res.body = std::move(body);
}

}  // namespace

// Members are destroyed in reverse order, so the services declared later go before the store,
// mailer and hasher they were built on. Keep that order when adding one.
struct Server::Impl {
    ServerOptions opt;
    const Clock* clock = nullptr;
    std::unique_ptr<Store> store;
    std::unique_ptr<Mailer> mailer;
    std::unique_ptr<MailQueue> mail;
    std::unique_ptr<PasswordHasher> hasher;
    std::unique_ptr<AccountService> accounts;
    std::unique_ptr<UsageLog> usage;
    std::unique_ptr<RateLimiter> usageRate;
    std::unique_ptr<HttpServer> accountHttp;
    std::unique_ptr<HttpServer> logHttp;
    int accountPort = 0;
    int logPort = 0;
    // Atomic because health checks read it on request threads while Drain or Stop sets it from
    // another.
    std::atomic<bool> draining{false};

    std::unique_ptr<HttpServer> MakeHttp(std::size_t maxBody, std::string* error) {
        HttpLimits limits = opt.http;
        limits.maxBodyBytes = maxBody;
        limits.maxConnections = ConnectionsWithinDescriptors(limits.maxConnections, 2);
        auto http = std::make_unique<HttpServer>(limits, opt.threads);
        // The two sides differ when exactly one of the options is given; that is an error rather
        // than a silent fall back to plain HTTP.
        if (opt.tlsCert.empty() != opt.tlsKey.empty()) {
            *error = "--tls-cert and --tls-key go together";
            return nullptr;
        }
        if (!opt.tlsCert.empty() && !http->UseTls(opt.tlsCert, opt.tlsKey, error)) return nullptr;
        http->TrustProxies(opt.trustedProxies);
        http->OnError([](const std::string& what, HttpResponse& res) {
            Log("request failed: " + what);
            res.status = 500;
            Json(res, Reply{codes::kServerFailed, ""});
        });
        return http;
    }

    // replyBytes: the most its answer may hold, for an answer that carries a backup.
    void AccountRoute(const char* path,
                      Reply (AccountService::*handler)(std::string_view, const std::string&),
                      std::size_t replyBytes = 0) {
        accountHttp->Route(
            "GET", path,
            [this, handler](const HttpRequest& req, HttpResponse& res) {
                // The GET routes carry their fields in the query string. The service gets it
                // decoded, together with the peer address that its limits per client are counted
                // by.
                Json(res, (accounts.get()->*handler)(DecodedQuery(req.target), req.peer));
            },
            false, replyBytes);
    }

    void Routes() {
        AccountRoute("/creatRole", &AccountService::Login);
        AccountRoute("/RequestVerificationCode", &AccountService::RequestCode);
        AccountRoute("/modifyPassword", &AccountService::ModifyPassword);
        // The answer holds a backup, so its allowance matches the body limit under which /saveData
        // took it in.
        AccountRoute("/downloadData", &AccountService::DownloadData,
                     opt.limits.maxBackup + kBodySlack);
        AccountRoute("/deleteRole", &AccountService::DeleteRole);
        accountHttp->Route("POST", "/saveData", [this](const HttpRequest& req, HttpResponse& res) {
            Json(res, accounts->SaveData(req.body, req.peer));
        });

        auto config = [this](const HttpRequest& req, HttpResponse& res) {
            // A request that names no client is judged as the empty version. Both outcomes have
            // status 200, so the app must read the body to tell them apart.
            const std::string client = QueryValue(req.target, "client").value_or("");
            Text(res, 200, VersionAccepted(client, opt.minVersion) ? "ok" : "upgrade");
        };
        auto log = [this](const HttpRequest& req, HttpResponse& res) {
            // The token is taken before the query is looked at, so a request without "data" costs
            // one too, though it is answered "ok" and logs nothing.
            if (!usageRate->Allow(req.peer, NowMs(*clock))) {
                Text(res, 429, "too many log lines");
                return;
            }
            if (auto line = QueryValue(req.target, "data")) usage->Append(*line);
            Text(res, 200, "ok");
        };
        // Up while the database answers and no stop is under way.
        auto health = [this](const HttpRequest&, HttpResponse& res) {
            // The stop is checked first, so a draining server answers without touching the
            // database.
            if (draining)
                Text(res, 503, "stopping");
            else if (!store->Ping())
                Text(res, 503, "no database");
            else
                Text(res, 200, "ok");
        };
        accountHttp->Route("GET", "/healthz", health);
        logHttp->Route("GET", "/healthz", health);
        for (const char* path : {"/config", "/config/"}) logHttp->Route("GET", path, config, true);
        for (const char* path : {"/log", "/log/"}) logHttp->Route("GET", path, log, true);
    }
};

Server::Server(ServerOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->opt = std::move(options);
}

Server::~Server() { Stop(); }

bool Server::Start(std::string* error) {
    Impl& m = *impl_;
    const ServerOptions& o = m.opt;
    m.clock = o.clock ? o.clock : core::SystemClock().get();
    // Large buffers (request bodies, backups, parser memory) are mapped and unmapped on
    // their own, so that the memory of a burst of big uploads goes back to the system.
    static const bool mapped = mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;
    (void)mapped;
    // The hash workers are forked first, before the server opens its files and starts its
    // threads.
    const unsigned cores =
        o.hashConcurrency ? o.hashConcurrency : std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the number of cores is unknown; one worker is used
    // then.
    m.hasher = std::make_unique<PasswordHasher>(cores ? cores : 1);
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
    MailQueueLimits mailLimits = o.mailQueue;
    // A mail older than this would bring a code that has already expired, so the queue's own
    // setting is overridden.
    mailLimits.maxAgeMs = o.limits.codeLifetimeMs;
    m.mail = std::make_unique<MailQueue>(*m.store, *m.mailer, *m.clock, Log, mailLimits);
    m.accounts = std::make_unique<AccountService>(*m.store, *m.mail, *m.hasher, *m.clock, o.limits);
    m.usage = std::make_unique<UsageLog>(o.dataDir + "/usage.log", o.usage);
    if (!m.usage->Open(error)) return false;
    m.usageRate = std::make_unique<RateLimiter>(o.usage.perSecond, o.usage.burst);

    m.accountHttp = m.MakeHttp(o.limits.maxBackup + kBodySlack, error);
    if (!m.accountHttp) return false;
    m.logHttp = m.MakeHttp(kLogBodyLimit, error);
    if (!m.logHttp) return false;
    // The routes are in place before either server starts, so no early request can miss them.
    m.Routes();
    // Both ports are bound before either serves: if the second is taken, Start fails without
    // having answered anything on the first. Bind gives the port really used, which matters when 0
    // was asked for, and 0 on failure.
    m.accountPort = m.accountHttp->Bind(o.bindAddress, o.accountPort, error);
    if (!m.accountPort) return false;
    m.logPort = m.logHttp->Bind(o.bindAddress, o.logPort, error);
    if (!m.logPort) return false;
    m.accountHttp->Start();
    m.logHttp->Start();
    return true;
}

void Server::Drain() {
    // Set before the HTTP servers are told, so that a health check during the drain already
    // answers 503. The servers are null before Start.
    impl_->draining = true;
    for (HttpServer* http : {impl_->accountHttp.get(), impl_->logHttp.get()})
        if (http) http->Drain();
}

// Also run by the destructor, so it has to work after an earlier Stop and after a Start that
// failed halfway; hence the null checks. Both servers are stopped before either is destroyed.
void Server::Stop() {
    Impl& m = *impl_;
    m.draining = true;
    if (m.accountHttp) m.accountHttp->Stop();
    if (m.logHttp) m.logHttp->Stop();
    m.accountHttp.reset();
    m.logHttp.reset();
    // The mails asked for so far still go out.
    m.mail.reset();
}

int Server::AccountPort() const { return impl_->accountPort; }
int Server::LogPort() const { return impl_->logPort; }

void Server::FlushMail() {
    // The queue is gone after Stop and absent before Start; there is nothing to wait for then.
    if (impl_->mail) impl_->mail->Flush();
}

}  // namespace reef::server
