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

constexpr int kIoThreads = 2;
// After an answer that leaves a body unread, the rest is read and dropped for this long
// so that closing the connection does not reset it before the client has read the answer.
constexpr auto kLinger = std::chrono::seconds(2);

std::chrono::milliseconds Ms(std::int64_t ms) { return std::chrono::milliseconds(ms); }

// Turns for reading large bodies, shared by the connections of every I/O thread. A waiter
// is woken exactly once, by whoever takes it off the queue, on its own thread.
class BodyTurns {
public:
    explicit BodyTurns(int turns) : free_(std::max(1, turns)) {}

    // True with a turn; false when the server stops meanwhile.
    awaitable<bool> Acquire() {
        auto executor = co_await asio::this_coro::executor;
        asio::steady_timer wake(executor, asio::steady_timer::time_point::max());
        Waiter waiter{&wake, false};
        {
            std::lock_guard lock(mutex_);
            if (stopped_) co_return false;
            if (free_ > 0) {
                --free_;
                co_return true;
            }
            waiters_.push_back(&waiter);
        }
        boost::system::error_code ec;
        co_await wake.async_wait(asio::redirect_error(use_awaitable, ec));
        co_return waiter.granted;
    }

    void Release() {
        std::lock_guard lock(mutex_);
        if (waiters_.empty()) {
            ++free_;
            return;
        }
        Wake(waiters_.front(), true);
        waiters_.pop_front();
    }

    void Stop() {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        for (Waiter* w : waiters_) Wake(w, false);
        waiters_.clear();
    }

private:
    struct Waiter {
        asio::steady_timer* timer;
        bool granted;
    };
    static void Wake(Waiter* w, bool granted) {
        w->granted = granted;
        asio::post(w->timer->get_executor(), [t = w->timer] { t->cancel(); });
    }

    std::mutex mutex_;
    int free_;
    bool stopped_ = false;
    std::deque<Waiter*> waiters_;
};

// Holds one turn while it lives.
class Turn {
public:
    Turn() = default;
    explicit Turn(BodyTurns* turns) : turns_(turns) {}
    Turn(Turn&& other) noexcept : turns_(std::exchange(other.turns_, nullptr)) {}
    Turn& operator=(Turn&& other) noexcept {
        Reset();
        turns_ = std::exchange(other.turns_, nullptr);
        return *this;
    }
    ~Turn() { Reset(); }
    void Reset() {
        if (turns_) turns_->Release();
        turns_ = nullptr;
    }

private:
    BodyTurns* turns_ = nullptr;
};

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
    };
    // One connection's state that a stop looks at; touched only on its I/O thread.
    struct Conn {
        tcp::socket* socket = nullptr;
        bool waiting = false;  // between requests or reading a head
    };
    struct IoThread {
        asio::io_context io{1};
        std::set<Conn*> conns;
        std::thread thread;
    };

    HttpLimits limits;
    BodyTurns turns;
    asio::thread_pool workers;
    std::vector<std::unique_ptr<IoThread>> ioThreads;
    std::unique_ptr<asio::ssl::context> tls;
    std::optional<tcp::acceptor> acceptor;
    std::map<std::pair<std::string, std::string>, RouteEntry> routes;
    std::function<void(const std::string&, HttpResponse&)> onError;
    std::atomic<bool> stopping{false};
    std::size_t nextThread = 0;

    std::mutex countMutex;
    std::condition_variable allClosed;
    std::unordered_map<std::string, int> perClient;
    int connections = 0;

    Impl(HttpLimits l, int workerCount)
        : limits(l), turns(l.largeBodies), workers(static_cast<std::size_t>(std::max(1, workerCount))) {
        for (int i = 0; i < kIoThreads; ++i) ioThreads.push_back(std::make_unique<IoThread>());
        acceptor.emplace(ioThreads[0]->io);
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

    void Leave(const std::string& peer) {
        std::lock_guard lock(countMutex);
        if (--perClient[peer] == 0) perClient.erase(peer);
        if (--connections == 0) allClosed.notify_all();
    }

    void Accept() {
        IoThread& target = *ioThreads[nextThread++ % ioThreads.size()];
        acceptor->async_accept(target.io, [this, &target](boost::system::error_code ec,
                                                          tcp::socket socket) {
            if (ec == asio::error::operation_aborted || !acceptor->is_open()) return;
            if (!ec) Spawn(target, std::move(socket));
            Accept();
        });
    }

    void Spawn(IoThread& thread, tcp::socket socket) {
        boost::system::error_code ec;
        auto remote = socket.remote_endpoint(ec);
        if (ec) return;
        std::string peer = remote.address().to_string();
        if (!Admit(peer)) return;  // the socket closes here
        socket.set_option(tcp::no_delay(true), ec);
        asio::co_spawn(
            thread.io,
            [this, &thread, peer, socket = std::move(socket)]() mutable -> awaitable<void> {
                co_await Connection(thread, std::move(socket), peer);
                Leave(peer);
            },
            asio::detached);
    }

    awaitable<void> Connection(IoThread& thread, tcp::socket socket, const std::string& peer) {
        const auto deadline = Clock::now() + Ms(limits.headTimeoutMs);
        if (tls) {
            beast::ssl_stream<beast::tcp_stream> stream(std::move(socket), *tls);
            Conn conn{&beast::get_lowest_layer(stream).socket(), true};
            thread.conns.insert(&conn);
            beast::get_lowest_layer(stream).expires_at(deadline);
            boost::system::error_code ec;
            co_await stream.async_handshake(asio::ssl::stream_base::server,
                                            asio::redirect_error(use_awaitable, ec));
            if (!ec) co_await Serve(stream, conn, deadline, peer);
            thread.conns.erase(&conn);
        } else {
            beast::tcp_stream stream(std::move(socket));
            Conn conn{&stream.socket(), true};
            thread.conns.insert(&conn);
            co_await Serve(stream, conn, deadline, peer);
            thread.conns.erase(&conn);
        }
    }

    template <class Stream>
    awaitable<void> Serve(Stream& stream, Conn& conn, Clock::time_point firstDeadline,
                          const std::string& peer) {
        beast::tcp_stream& tcpStream = beast::get_lowest_layer(stream);
        beast::flat_buffer buffer;
        for (int n = 0; n < limits.maxRequestsPerConnection && !stopping; ++n) {
            boost::system::error_code ec;
            conn.waiting = true;
            if (n == 0) {
                tcpStream.expires_at(firstDeadline);
            } else if (buffer.size() == 0) {
                // A kept-alive connection: wait a short while for the next request.
                tcpStream.expires_after(Ms(limits.idleTimeoutMs));
                std::size_t got = co_await stream.async_read_some(
                    buffer.prepare(4096), asio::redirect_error(use_awaitable, ec));
                buffer.commit(got);
                if (ec || stopping) break;
                tcpStream.expires_after(Ms(limits.headTimeoutMs));
            } else {
                tcpStream.expires_after(Ms(limits.headTimeoutMs));
            }
            http::request_parser<http::string_body> parser;
            parser.header_limit(static_cast<std::uint32_t>(limits.maxHeadBytes));
            parser.body_limit(limits.maxBodyBytes);
            co_await http::async_read_header(stream, buffer, parser,
                                             asio::redirect_error(use_awaitable, ec));
            conn.waiting = false;
            std::optional<Refusal> refusal;
            if (ec == http::error::header_limit) {
                refusal = Refusal{HeadLimitStatus(buffer, limits.maxTargetBytes)};
            } else if (ec == http::error::body_limit) {
                refusal = Refusal{413};
            } else if (ec && ec.category() == http::make_error_code(http::error::end_of_stream).category() &&
                       ec != http::error::end_of_stream && ec != http::error::partial_message) {
                refusal = Refusal{400};  // the head does not parse
            } else if (ec) {
                break;  // closed, reset, timed out or cancelled
            } else {
                refusal = CheckHead(parser.get());
            }
            if (refusal) {
                co_await Refuse(stream, refusal->status, parser.get().version());
                co_return;
            }

            Turn turn;
            const auto length = parser.content_length();
            if (parser.chunked() || (length && *length > limits.largeBodyBytes)) {
                if (!co_await turns.Acquire()) break;
                turn = Turn(&turns);
            }
            if (parser.get()[http::field::expect] == "100-continue" && !parser.is_done()) {
                http::response<http::empty_body> go{http::status::continue_, parser.get().version()};
                tcpStream.expires_after(Ms(limits.ioTimeoutMs));
                co_await http::async_write(stream, go, asio::redirect_error(use_awaitable, ec));
                if (ec) break;
            }
            while (!parser.is_done()) {
                tcpStream.expires_after(Ms(limits.ioTimeoutMs));
                co_await http::async_read_some(stream, buffer, parser,
                                               asio::redirect_error(use_awaitable, ec));
                if (ec) break;
            }
            if (ec == http::error::body_limit) {
                co_await Refuse(stream, 413, parser.get().version());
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
            co_await Handle(request, response);
            request = {};
            turn.Reset();

            http::response<http::string_body> res{static_cast<http::status>(response.status),
                                                  version};
            if (!response.contentType.empty())
                res.set(http::field::content_type, response.contentType);
            const bool again = keepAlive && n + 1 < limits.maxRequestsPerConnection && !stopping;
            res.keep_alive(again);
            if (head) {
                res.content_length(response.body.size());
            } else {
                res.body() = std::move(response.body);
                res.prepare_payload();
            }
            response = {};
            tcpStream.expires_after(Ms(limits.ioTimeoutMs));
            co_await http::async_write(stream, res, asio::redirect_error(use_awaitable, ec));
            if (ec || !again) break;
            // Large answers give their memory back before the connection waits.
            if (buffer.capacity() > 64 * 1024) buffer.shrink_to_fit();
        }
        co_await Close(stream);
    }

    std::optional<Refusal> CheckHead(const http::request<http::string_body>& req) const {
        if (req.target().size() > limits.maxTargetBytes) return Refusal{414};
        if (static_cast<std::size_t>(std::distance(req.begin(), req.end())) >
            limits.maxHeaderLines)
            return Refusal{431};
        // Bodies are taken as sent: a compressed one would be unpacked past any limit.
        auto encoding = req[http::field::content_encoding];
        if (!encoding.empty() && !beast::iequals(encoding, "identity")) return Refusal{415};
        auto transfer = req[http::field::transfer_encoding];
        if (!transfer.empty() && !beast::iequals(transfer, "chunked")) return Refusal{501};
        return std::nullopt;
    }

    awaitable<void> Handle(const HttpRequest& request, HttpResponse& response) {
        auto route = routes.find({request.method, request.path});
        if (route == routes.end()) {
            response.status = 404;
            co_return;
        }
        const RouteEntry& entry = route->second;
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
            co_await asio::co_spawn(workers, [&]() -> awaitable<void> {
                run();
                co_return;
            }, use_awaitable);
        }
    }

    template <class Stream>
    awaitable<void> Refuse(Stream& stream, int status, unsigned version) {
        beast::tcp_stream& tcpStream = beast::get_lowest_layer(stream);
        http::response<http::string_body> res{static_cast<http::status>(status), version ? version : 11};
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
        const auto until = Clock::now() + kLinger;
        std::vector<char> sink(16 * 1024);
        while (!ec && Clock::now() < until) {
            tcpStream.expires_at(until);
            co_await tcpStream.async_read_some(asio::buffer(sink),
                                               asio::redirect_error(use_awaitable, ec));
        }
        tcpStream.socket().close(ec);
    }

    template <class Stream>
    awaitable<void> Close(Stream& stream) {
        beast::tcp_stream& tcpStream = beast::get_lowest_layer(stream);
        boost::system::error_code ec;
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

void HttpServer::Route(const std::string& method, const std::string& path, HttpHandler handler,
                       bool runInline) {
    impl_->routes[{method, path}] = Impl::RouteEntry{std::move(handler), runInline};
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
    asio::post(m.ioThreads[0]->io, [&m] { m.Accept(); });
    for (auto& t : m.ioThreads) {
        t->thread = std::thread([io = &t->io] {
            auto work = asio::make_work_guard(*io);
            io->run();
        });
    }
}

void HttpServer::Stop() {
    Impl& m = *impl_;
    if (m.stopping.exchange(true)) return;
    bool running = m.ioThreads[0]->thread.joinable();
    if (running) {
        asio::post(m.ioThreads[0]->io, [&m] {
            boost::system::error_code ec;
            m.acceptor->close(ec);
        });
        // Connections waiting for a request end now; those with a request under way
        // answer it first.
        for (auto& t : m.ioThreads) {
            asio::post(t->io, [t = t.get()] {
                boost::system::error_code ec;
                for (Impl::Conn* c : t->conns)
                    if (c->waiting) c->socket->cancel(ec);
            });
        }
        m.turns.Stop();
        {
            std::unique_lock lock(m.countMutex);
            m.allClosed.wait(lock, [&] { return m.connections == 0; });
        }
    }
    for (auto& t : m.ioThreads) t->io.stop();
    for (auto& t : m.ioThreads)
        if (t->thread.joinable()) t->thread.join();
    m.workers.join();
}

}  // namespace reef::server
