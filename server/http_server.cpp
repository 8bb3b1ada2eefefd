#include "server/http_server.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/answer_head.h"
#include "server/body_pace.h"
#include "server/body_turns.h"
#include "server/memory_budget.h"
#include "server/proxy_protocol.h"
#include "server/step_deadline.h"
#include "server/tls_context.h"

namespace reef::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using asio::awaitable;
using asio::use_awaitable;
using Clock = std::chrono::steady_clock;

namespace {

// After an answer that leaves a body unread, the rest is read and dropped for this long
// so that closing the connection does not reset it before the client has read the answer.
constexpr auto kLinger = std::chrono::seconds(2);
// Answers with bodies up to this size go out joined to their heads.
constexpr std::size_t kJoinedBodyBytes = 4 * 1024;
// Connections an I/O thread takes before the next thread is given any. Measured with 64
// kept-alive connections on 15 cores shared with the load: 12 a thread answered about 1.1
// times the requests a second of 8 a thread, at less CPU time a request, and about twice
// those of one a thread.
constexpr int kPackedConnections = 12;

std::chrono::milliseconds Ms(std::int64_t ms) { return std::chrono::milliseconds(ms); }

const char* Reason(int status) {
    return http::obsolete_reason(static_cast<http::status>(status)).data();
}

// The answer to a request that breaks a limit; the connection closes after it.
struct Refusal {
    int status;
};

// Whether a failed head read broke the size limit on the request line or elsewhere.
int HeadLimitStatus(const beast::flat_buffer& buffer, std::size_t maxTarget) {
    std::string_view seen(static_cast<const char*>(buffer.data().data()), buffer.size());
    auto eol = seen.find("\r\n");
    return eol == std::string_view::npos || eol > maxTarget + 16 ? 414 : 431;
}

}  // namespace

// Handlers and coroutines hold the plain pointer: Stop() ends them all before the Impl goes.
struct HttpServer::Impl {
    struct RouteEntry {
        HttpHandler handler;
        bool runInline = false;
        std::size_t replyBytes = 0;
    };
    // One connection's state that a stop looks at; touched only on its I/O thread.
    struct Conn {
        asio::any_io_executor executor;  // of its I/O thread
        tcp::socket* socket = nullptr;
        bool waiting = false;  // between requests or reading a head
        std::string peer;
        bool counted = true;  // still counted against its client address
    };
    HttpLimits limits;
    BodyTurns turns;
    MemoryBudget budget;
    asio::thread_pool workers;
    // One context per I/O thread, each run by that thread alone (a shared one costs
    // more in locking than it saves). A new connection goes to the first thread that holds
    // fewer than kPackedConnections, so that under load a thread finds several requests
    // ready each time it wakes rather than sleeping and waking for each one; past that
    // many per thread, to the thread that holds the fewest.
    // Connections on each thread; it outlives the contexts, whose ends release them.
    std::unique_ptr<std::atomic<int>[]> ioLoad;
    std::vector<std::unique_ptr<asio::io_context>> io;
    std::vector<std::thread> ioThreads;
    std::mutex connsMutex;
    std::set<Conn*> conns;
    std::unique_ptr<asio::ssl::context> tls;
    TrustedProxies proxies;
    std::optional<tcp::acceptor> acceptor;
    std::map<std::pair<std::string, std::string>, RouteEntry> routes;
    std::function<void(const std::string&, HttpResponse&)> onError;
    std::atomic<bool> stopping{false};
    std::atomic<bool> draining{false};

    std::mutex countMutex;
    std::condition_variable allClosed;
    std::unordered_map<std::string, int> perClient;
    int connections = 0;

    Impl(HttpLimits l, int workerCount)
        : limits(l),
          turns(l.largeBodies),
          budget(l.memoryBudgetBytes),
          workers(static_cast<std::size_t>(std::max(1, workerCount))) {
        for (int i = 0; i < IoThreadCount(l); ++i)
            io.push_back(std::make_unique<asio::io_context>(1));
        ioLoad = std::make_unique<std::atomic<int>[]>(io.size());
        acceptor.emplace(*io[0]);
    }

    // Counts a new connection from `peer`; false when it is one too many.
    bool Admit(const std::string& peer) {
        std::lock_guard lock(countMutex);
        if (stopping || connections >= limits.maxConnections) return false;
        int& mine = perClient[peer];
        if (mine >= limits.maxConnectionsPerClient) return false;
        ++mine;
        ++connections;
        return true;
    }

    // A closing connection stops counting against its address before the last goodbye,
    // so that a client that reconnects at once is not refused.
    void Leave(Conn& conn) {
        if (!conn.counted) return;
        conn.counted = false;
        Leave(conn.peer);
    }

    void Leave(const std::string& peer) {
        std::lock_guard lock(countMutex);
        if (--perClient[peer] == 0) perClient.erase(peer);
        if (--connections == 0) allClosed.notify_all();
    }

    // A connection's place on its I/O thread, held while it lives.
    class IoShare {
    public:
        explicit IoShare(std::atomic<int>& load) : load_(&load) { ++*load_; }
        IoShare(IoShare&& other) noexcept : load_(std::exchange(other.load_, nullptr)) {}
        IoShare& operator=(IoShare&&) = delete;
        ~IoShare() {
            if (load_) --*load_;
        }

    private:
        std::atomic<int>* load_;
    };

    std::size_t PickIo() const {
        std::size_t least = 0;
        for (std::size_t i = 0; i < io.size(); ++i) {
            const int load = ioLoad[i].load(std::memory_order_relaxed);
            if (load < kPackedConnections) return i;
            if (load < ioLoad[least].load(std::memory_order_relaxed)) least = i;
        }
        return least;
    }

    void Accept() {
        const std::size_t next = PickIo();
        acceptor->async_accept(
            *io[next], [this, next](boost::system::error_code ec, tcp::socket socket) {
                if (ec == asio::error::operation_aborted || !acceptor->is_open()) return;
                if (!ec) {
                    Spawn(std::move(socket), IoShare(ioLoad[next]));
                    Accept();
                    return;
                }
                // Out of descriptors or the like: try again in a moment rather than spin.
                auto pause =
                    std::make_shared<asio::steady_timer>(*io[0], std::chrono::milliseconds(100));
                pause->async_wait([this, pause](boost::system::error_code) {
                    if (acceptor->is_open()) Accept();
                });
            });
    }

    static int IoThreadCount(const HttpLimits& l) {
        int count = l.ioThreads > 0 ? l.ioThreads
                                    : static_cast<int>(4 * std::thread::hardware_concurrency());
        return std::max(1, count);
    }

    void Spawn(tcp::socket socket, IoShare share) {
        boost::system::error_code ec;
        auto remote = socket.remote_endpoint(ec);
        if (ec) return;
        std::string peer = remote.address().to_string();
        if (!proxies.Empty()) {
            SpawnBehindProxy(std::move(socket), peer, std::move(share));
            return;
        }
        if (!Admit(peer)) return;  // the socket closes here
        socket.set_option(tcp::no_delay(true), ec);
        auto executor = socket.get_executor();
        asio::co_spawn(
            executor,
            [this, peer, socket = std::move(socket), share = std::move(share)]() mutable
            -> awaitable<void> { co_await Connection(std::move(socket), peer); },
            asio::detached);
    }

    // The client's address comes from the balancer's header before anything else.
    void SpawnBehindProxy(tcp::socket socket, const std::string& peer, IoShare share) {
        boost::system::error_code ec;
        socket.set_option(tcp::no_delay(true), ec);
        auto executor = socket.get_executor();
        asio::co_spawn(
            executor,
            [this, peer, socket = std::move(socket),
             share = std::move(share)]() mutable -> awaitable<void> {
                const auto deadline = Clock::now() + Ms(limits.headTimeoutMs);
                auto client = co_await ClientOf(socket, peer, proxies, deadline);
                if (!client || !Admit(*client)) co_return;  // the socket closes here
                co_await Connection(std::move(socket), *client);
            },
            asio::detached);
    }

    // Runs `fn` on each open connection on its own I/O thread, if it is still open then.
    template <class Fn>
    void OnEachConn(Fn fn) {
        std::lock_guard lock(connsMutex);
        for (Conn* c : conns) {
            asio::post(c->executor, [this, c, fn] {
                std::lock_guard inner(connsMutex);
                boost::system::error_code ec;
                if (conns.count(c)) fn(*c, ec);
            });
        }
    }

    void Track(Conn* conn, bool on) {
        std::lock_guard lock(connsMutex);
        if (on)
            conns.insert(conn);
        else
            conns.erase(conn);
    }

    awaitable<void> Connection(tcp::socket socket, const std::string& peer) {
        auto executor = socket.get_executor();
        const auto deadline = Clock::now() + Ms(limits.headTimeoutMs);
        if (tls) {
            beast::ssl_stream<beast::tcp_stream> stream(std::move(socket), *tls);
            Conn conn{executor, &beast::get_lowest_layer(stream).socket(), true, peer};
            Track(&conn, true);
            beast::get_lowest_layer(stream).expires_at(deadline);
            boost::system::error_code ec;
            co_await stream.async_handshake(asio::ssl::stream_base::server,
                                            asio::redirect_error(use_awaitable, ec));
            if (!ec) co_await Serve(stream, conn, deadline, peer);
            Track(&conn, false);
            Leave(conn);
        } else {
            beast::tcp_stream stream(std::move(socket));
            Conn conn{executor, &stream.socket(), true, peer};
            Track(&conn, true);
            co_await Serve(stream, conn, deadline, peer);
            Track(&conn, false);
            Leave(conn);
        }
    }

    template <class Stream>
    awaitable<void> Serve(Stream& stream, Conn& conn, Clock::time_point firstDeadline,
                          const std::string& peer) {
        beast::tcp_stream& tcpStream = beast::get_lowest_layer(stream);
        beast::flat_buffer buffer;
        // The wait for each head and the write of each answer; body reads, interim and
        // refusal answers and the goodbye keep the stream's own deadlines.
        StepDeadlineHolder deadline(conn.executor, *conn.socket);
        std::string answer;  // each answer's head, and its body when small
        for (int n = 0; n < limits.maxRequestsPerConnection && !stopping; ++n) {
            boost::system::error_code ec;
            conn.waiting = true;
            // A kept-alive connection waits a short while for the next request, whose head
            // then comes in one piece. Its time cancels the read rather than closing the
            // socket: the session can still end with close_notify.
            tcpStream.expires_never();
            deadline->Set(n == 0 ? firstDeadline : Clock::now() + Ms(limits.idleTimeoutMs),
                          StepDeadline::Past::kCancel);
            http::request_parser<http::string_body> parser;
            parser.header_limit(static_cast<std::uint32_t>(limits.maxHeadBytes));
            parser.body_limit(limits.maxBodyBytes);
            co_await http::async_read_header(stream, buffer, parser,
                                             asio::redirect_error(use_awaitable, ec));
            deadline->Clear();
            conn.waiting = false;
            std::optional<Refusal> refusal;
            if (ec == http::error::header_limit) {
                refusal = Refusal{HeadLimitStatus(buffer, limits.maxTargetBytes)};
            } else if (ec == http::error::body_limit) {
                refusal = Refusal{413};
            } else if (ec &&
                       ec.category() ==
                           http::make_error_code(http::error::end_of_stream).category() &&
                       ec != http::error::end_of_stream && ec != http::error::partial_message) {
                refusal = Refusal{400};  // the head does not parse
            } else if (ec) {
                break;  // closed, reset, timed out or cancelled
            } else {
                refusal = CheckHead(parser.get());
            }
            if (refusal) {
                co_await Refuse(stream, conn, refusal->status, parser.get().version());
                co_return;
            }

            // The body's memory is taken before its first byte is read.
            const auto length = parser.content_length();
            MemoryShare memory;
            const std::size_t bodyBytes =
                parser.chunked() ? limits.maxBodyBytes : length.value_or(0);
            if (bodyBytes > 0 && !co_await TakeMemory(memory, bodyBytes, conn.executor)) {
                co_await Refuse(stream, conn, 503, parser.get().version());
                co_return;
            }
            Turn turn;
            if (parser.chunked() || (length && *length > limits.largeBodyBytes)) {
                if (!co_await turns.Acquire()) break;
                turn = Turn(&turns);
            }
            if (parser.get()[http::field::expect] == "100-continue" && !parser.is_done()) {
                http::response<http::empty_body> go{http::status::continue_,
                                                    parser.get().version()};
                tcpStream.expires_after(Ms(limits.ioTimeoutMs));
                co_await http::async_write(stream, go, asio::redirect_error(use_awaitable, ec));
                if (ec) break;
            }
            const BodyPace pace(Clock::now(), limits.bodyPace);
            while (!parser.is_done()) {
                tcpStream.expires_at(pace.NextDeadline(parser.get().body().size(),
                                                       Ms(limits.ioTimeoutMs), Clock::now()));
                co_await http::async_read_some(stream, buffer, parser,
                                               asio::redirect_error(use_awaitable, ec));
                if (ec) break;
            }
            if (ec == http::error::body_limit) {
                co_await Refuse(stream, conn, 413, parser.get().version());
                co_return;
            }
            if (ec) break;

            auto& req = parser.get();
            const bool keepAlive = req.keep_alive();
            const unsigned version = req.version();
            const bool head = req.method() == http::verb::head;
            HttpRequest request;
            request.method = head ? "GET" : std::string(req.method_string());
            request.target = std::string(req.target());
            request.path = request.target.substr(0, request.target.find('?'));
            request.body = std::move(req.body());
            request.peer = peer;
            HttpResponse response;
            // The body's share stays until the handler is done with the body and its copies.
            co_await Handle(request, response, memory);
            request = {};
            turn.Reset();

            const bool again =
                keepAlive && n + 1 < limits.maxRequestsPerConnection && !stopping && !draining;
            // A small answer goes out in one write, so in one TLS record; a large body goes
            // after its head without being copied.
            answer.clear();
            AppendAnswerHead(answer, response.status, version, response.contentType, again,
                             response.body.size());
            std::string_view body = head ? std::string_view() : std::string_view(response.body);
            if (body.size() <= kJoinedBodyBytes) {
                answer += body;
                body = {};
            }
            tcpStream.expires_never();
            deadline->Set(Clock::now() + Ms(limits.ioTimeoutMs), StepDeadline::Past::kClose);
            co_await asio::async_write(stream, asio::buffer(answer),
                                       asio::redirect_error(use_awaitable, ec));
            // Apart, not as one sequence of two: past the written head, the TLS stream would
            // take an empty first buffer for the end of what is to be written.
            if (!ec && !body.empty())
                co_await asio::async_write(stream, asio::buffer(body),
                                           asio::redirect_error(use_awaitable, ec));
            deadline->Clear();
            if (ec || !again) break;
            // Large answers give their memory back before the connection waits.
            if (buffer.capacity() > 64 * 1024) buffer.shrink_to_fit();
        }
        co_await Close(stream, conn);
    }

    std::optional<Refusal> CheckHead(const http::request<http::string_body>& req) const {
        if (req.target().size() > limits.maxTargetBytes) return Refusal{414};
        if (static_cast<std::size_t>(std::distance(req.begin(), req.end())) > limits.maxHeaderLines)
            return Refusal{431};
        // Bodies are taken as sent: a compressed one would be unpacked past any limit.
        auto encoding = req[http::field::content_encoding];
        if (!encoding.empty() && !beast::iequals(encoding, "identity")) return Refusal{415};
        auto transfer = req[http::field::transfer_encoding];
        if (!transfer.empty() && !beast::iequals(transfer, "chunked")) return Refusal{501};
        return std::nullopt;
    }

    // Takes `bytes` of the budget into `memory`, waiting a moment for other requests to give
    // some back; false once the wait is over (or the server stops) with the budget still
    // short. The wait stays within what a client waits for an answer.
    awaitable<bool> TakeMemory(MemoryShare& memory, std::size_t bytes,
                               asio::any_io_executor executor) {
        const auto until = Clock::now() + Ms(limits.memoryWaitMs);
        while (!memory.Take(budget, bytes)) {
            if (stopping || Clock::now() >= until) co_return false;
            asio::steady_timer pause(executor, std::chrono::milliseconds(20));
            boost::system::error_code ec;
            co_await pause.async_wait(asio::redirect_error(use_awaitable, ec));
        }
        co_return true;
    }

    // Runs the route's handler; a large answer's memory is held in `memory` until it is sent.
    awaitable<void> Handle(const HttpRequest& request, HttpResponse& response,
                           MemoryShare& memory) {
        auto route = routes.find({request.method, request.path});
        if (route == routes.end()) {
            response.status = 404;
            co_return;
        }
        const RouteEntry& entry = route->second;
        if (entry.replyBytes > 0 &&
            !co_await TakeMemory(memory, entry.replyBytes, co_await asio::this_coro::executor)) {
            response.status = 503;
            co_return;
        }
        auto run = [&] {
            try {
                entry.handler(request, response);
            } catch (const std::exception& e) {
                response = {};
                onError(e.what(), response);
            } catch (...) {
                response = {};
                onError("unknown", response);
            }
        };
        if (entry.runInline) {
            run();
        } else {
            co_await asio::co_spawn(
                workers,
                [&]() -> awaitable<void> {
                    run();
                    co_return;
                },
                use_awaitable);
        }
        memory.ShrinkTo(response.body.size());
    }

    template <class Stream>
    awaitable<void> Refuse(Stream& stream, Conn& conn, int status, unsigned version) {
        beast::tcp_stream& tcpStream = beast::get_lowest_layer(stream);
        http::response<http::string_body> res{static_cast<http::status>(status),
                                              version ? version : 11};
        res.set(http::field::content_type, "text/plain");
        res.body() = Reason(status);
        res.keep_alive(false);
        res.prepare_payload();
        boost::system::error_code ec;
        tcpStream.expires_after(Ms(limits.ioTimeoutMs));
        co_await http::async_write(stream, res, asio::redirect_error(use_awaitable, ec));
        // What the client is still sending is read and dropped for a moment, so that the
        // close does not reset the connection before the client has read the answer.
        tcpStream.socket().shutdown(tcp::socket::shutdown_send, ec);
        // It counts against its address until it is closed: lingering refusals must not let
        // one address hold more descriptors than its share.
        const auto until = Clock::now() + kLinger;
        std::vector<char> sink(16 * 1024);
        while (!ec && Clock::now() < until) {
            tcpStream.expires_at(until);
            co_await tcpStream.async_read_some(asio::buffer(sink),
                                               asio::redirect_error(use_awaitable, ec));
        }
        tcpStream.socket().close(ec);
        Leave(conn);
    }

    template <class Stream>
    awaitable<void> Close(Stream& stream, Conn& conn) {
        beast::tcp_stream& tcpStream = beast::get_lowest_layer(stream);
        boost::system::error_code ec;
        Leave(conn);
        if constexpr (!std::is_same_v<Stream, beast::tcp_stream>) {
            // Says close_notify; the client's own need not be waited for long.
            tcpStream.expires_after(std::chrono::milliseconds(200));
            co_await stream.async_shutdown(asio::redirect_error(use_awaitable, ec));
        }
        tcpStream.socket().shutdown(tcp::socket::shutdown_both, ec);
        tcpStream.socket().close(ec);
    }
};

HttpServer::HttpServer(HttpLimits limits, int workers)
    : impl_(std::make_unique<Impl>(limits, workers)) {}

HttpServer::~HttpServer() { Stop(); }

bool HttpServer::UseTls(const std::string& certFile, const std::string& keyFile,
                        std::string* error) {
    impl_->tls = MakeTlsContext(certFile, keyFile, error);
    return impl_->tls != nullptr;
}

void HttpServer::TrustProxies(const std::vector<std::string>& addresses) {
    impl_->proxies = reef::server::TrustedProxies(addresses);
}

void HttpServer::Route(const std::string& method, const std::string& path, HttpHandler handler,
                       bool runInline, std::size_t replyBytes) {
    impl_->routes[{method, path}] = Impl::RouteEntry{std::move(handler), runInline, replyBytes};
}

void HttpServer::OnError(std::function<void(const std::string&, HttpResponse&)> handler) {
    impl_->onError = std::move(handler);
}

int HttpServer::Bind(const std::string& address, int port, std::string* error) {
    auto fail = [&](const boost::system::error_code& ec) {
        *error = "cannot listen on " + address + ":" + std::to_string(port) + ": " + ec.message();
        return 0;
    };
    boost::system::error_code ec;
    auto ip = asio::ip::make_address(address, ec);
    if (ec) return fail(ec);
    tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
    tcp::acceptor& a = *impl_->acceptor;
    a.open(endpoint.protocol(), ec);
    if (ec) return fail(ec);
    // SO_REUSEADDR only: without SO_REUSEPORT a second server cannot bind the same port.
    a.set_option(tcp::acceptor::reuse_address(true), ec);
    a.bind(endpoint, ec);
    if (ec) return fail(ec);
    a.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) return fail(ec);
    return a.local_endpoint().port();
}

void HttpServer::Start() {
    Impl& m = *impl_;
    if (!m.onError) m.onError = [](const std::string&, HttpResponse& r) { r.status = 500; };
    asio::post(*m.io[0], [&m] { m.Accept(); });
    for (auto& context : m.io) {
        m.ioThreads.emplace_back([io = context.get()] {
            auto work = asio::make_work_guard(*io);
            io->run();
        });
    }
}

void HttpServer::Drain() { impl_->draining = true; }

void HttpServer::Stop() {
    Impl& m = *impl_;
    if (m.stopping.exchange(true)) return;
    if (!m.ioThreads.empty()) {
        asio::post(*m.io[0], [&m] {
            boost::system::error_code ec;
            m.acceptor->close(ec);
        });
        // Connections waiting for a request end now; those with a request under way
        // answer it first.
        m.OnEachConn([](Impl::Conn& c, boost::system::error_code& ec) {
            if (c.waiting) c.socket->cancel(ec);
        });
        m.turns.Stop();
        std::unique_lock lock(m.countMutex);
        // Requests under way get a while to finish; then the connections still open are
        // cut, however slowly their clients send or read, and their handlers' answers go
        // nowhere.
        if (!m.allClosed.wait_for(lock, Ms(m.limits.drainTimeoutMs),
                                  [&] { return m.connections == 0; })) {
            lock.unlock();
            m.OnEachConn([](Impl::Conn& c, boost::system::error_code& ec) { c.socket->close(ec); });
            lock.lock();
            m.allClosed.wait(lock, [&] { return m.connections == 0; });
        }
    }
    for (auto& context : m.io) context->stop();
    for (auto& t : m.ioThreads)
        if (t.joinable()) t.join();
    m.workers.join();
}

}  // namespace reef::server
