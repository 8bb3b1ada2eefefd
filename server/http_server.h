#pragma once
// An event-driven HTTP/1.1 server on one port, over TLS or plain TCP. A connection costs
// no thread while it waits, so slow or silent clients cannot take the port: the TLS
// handshake and the request head must arrive within a deadline, the head is bounded in
// size and in lines, a client address holds a bounded number of connections, a body is
// counted as it arrives (chunked too) and stops at its limit, and only a few large
// bodies are read at once. Handlers run on a worker pool.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/body_pace.h"

namespace reef::server {

struct HttpRequest {
    std::string method;  // "GET", "POST"
    std::string target;  // the raw request target: path and query as sent
    std::string path;    // the target up to "?"
    std::string body;
    std::string peer;  // the client's address
};

struct HttpResponse {
    int status = 200;
    std::string contentType;
    std::string body;
};

using HttpHandler = std::function<void(const HttpRequest&, HttpResponse&)>;

struct HttpLimits {
    std::int64_t headTimeoutMs = 10'000;   // from accept to the end of the first request head
    std::int64_t idleTimeoutMs = 1'000;    // a kept-alive connection, to its next request head
    std::int64_t ioTimeoutMs = 30'000;     // each read of a body and each write of an answer
    BodyPaceLimits bodyPace;               // a body as a whole
    std::int64_t drainTimeoutMs = 10'000;  // a stop, for the requests under way
    std::size_t maxHeadBytes = 16 * 1024;
    std::size_t maxTargetBytes = 8 * 1024;
    std::size_t maxHeaderLines = 100;
    std::size_t maxBodyBytes = 64 * 1024;
    // Bodies above this size wait for one of `largeBodies` turns before they are read.
    std::size_t largeBodyBytes = 256 * 1024;
    int largeBodies = 64;
    // What request bodies and large answers may hold in memory at once; each body takes
    // its length before it is read. A request that finds too little free waits up to
    // `memoryWaitMs` for it, then gets 503. The process's peak stays near 3 times the
    // budget: the handlers' own copies of a body come on top.
    std::size_t memoryBudgetBytes = 256u * 1024u * 1024u;
    std::int64_t memoryWaitMs = 5'000;
    int maxConnectionsPerClient = 1024;
    int maxConnections = 10'000;
    int maxRequestsPerConnection = 1000;
    // Threads that run the connections; 0: four per core, so that with many connections
    // open a thread the system sets aside holds up only a few. A few connections fill one
    // thread before the next is given any, so that with few open the threads stay busy.
    int ioThreads = 0;
};

class HttpServer {
public:
    // `tlsCert` and `tlsKey` empty: plain HTTP. `workers` handlers run at once.
    HttpServer(HttpLimits limits, int workers);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    bool UseTls(const std::string& certFile, const std::string& keyFile, std::string* error);
    // Connections from these addresses open with a PROXY protocol v2 header that names
    // the client, whose address then counts in its place; none other may send one.
    void TrustProxies(const std::vector<std::string>& addresses);
    // An exact path; a handler marked `inline` is quick and runs on the I/O thread. A
    // handler whose answer may be large names its most, `replyBytes`, which it takes from
    // the memory budget before it runs (503 when it cannot).
    void Route(const std::string& method, const std::string& path, HttpHandler handler,
               bool runInline = false, std::size_t replyBytes = 0);
    // What answers a handler that throws.
    void OnError(std::function<void(const std::string& what, HttpResponse&)> handler);

    // Binds `port` on `address` (0: any free port); the bound port, or 0 with `error` set.
    int Bind(const std::string& address, int port, std::string* error);
    void Start();
    // Answers from now on close their connections, so that clients behind a balancer
    // come back on new ones, which it sends elsewhere.
    void Drain();
    // Stops accepting, lets the requests under way finish (up to drainTimeoutMs), and
    // closes every connection.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace reef::server
