#pragma once
// reefledger-server as a library: the account server and the log and configuration
// server, each on its own port, over HTTPS when a certificate is given.
#include <memory>
#include <string>
#include <vector>

#include "server/accounts.h"
#include "server/clock.h"
#include "server/http_server.h"
#include "server/mail_queue.h"
#include "server/usage_log.h"

namespace reef::server {

struct ServerOptions {
    std::string dataDir = ".";
    std::string bindAddress = "127.0.0.1";
    std::string tlsCert;  // both empty: plain HTTP
    std::string tlsKey;
    std::string dbUrl;       // empty: sqlite:DATADIR/server.sqlite
    std::string mailOutbox;  // empty and no smtpUrl: DATADIR/outbox
    std::string smtpUrl;
    std::string mailFrom = "ReefLedger <no-reply@localhost>";
    std::string minVersion;   // empty: every version
    int accountPort = 12342;  // 0: any free port, see AccountPort()
    int logPort = 11446;
    int threads = 64;  // requests handled at once per port
    HttpLimits http;   // deadlines and limits of every connection (bodies: per port)
    UsageLimits usage;
    unsigned hashConcurrency = 0;  // 0: the number of cores
    const Clock* clock = nullptr;  // null: the system clock
    AccountLimits limits;
    MailQueueLimits mailQueue;  // its maxAgeMs follows limits.codeLifetimeMs
    // Load balancers whose PROXY protocol v2 header names the real client; a connection
    // from one of them must start with it, and no other may send one.
    std::vector<std::string> trustedProxies;
};

class Server {
public:
    explicit Server(ServerOptions options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Opens storage, mail and the usage log, binds both ports and starts serving.
    bool Start(std::string* error);
    // From now on health checks answer 503, so that load balancers send no new work.
    void Drain();
    // Stops accepting, lets the requests under way finish (up to http.drainTimeoutMs),
    // and closes everything.
    void Stop();

    int AccountPort() const;
    int LogPort() const;
    // Waits until every code mail asked for so far has been handed over or has failed.
    void FlushMail();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace reef::server
