/*
 * Makes throwaway certificates by running the openssl command line, and runs an HTTPS server on
 * its own thread that records each GET and POST before a caller's handler answers it. The
 * constructor binds first and starts the accepting thread only if that succeeds, so the result of
 * the bind is settled when it returns. Server threads write the recorded requests while a test
 * reads them, so both sides take the same mutex and readers get copies.
 */
#include "tests/stub_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>

namespace reef_test {

namespace {

bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

}  // namespace

DevCert MakeDevCert(const std::string& dir, const std::vector<std::string>& ips) {
    DevCert cert{dir + "/ca.pem", dir + "/server.pem", dir + "/server.key"};
    std::string san = "subjectAltName=";
    for (size_t i = 0; i < ips.size(); ++i) san += (i ? ",IP:" : "IP:") + ips[i];
    {
        // The inner scope closes the file, so its text is on disk before openssl reads it.
        std::ofstream ext(dir + "/ext.cnf");
        ext << san << "\nbasicConstraints=CA:FALSE\n";
    }
    const std::string q = " 2>/dev/null";
    // Each command needs files from the ones before it, and && stops at the first that fails.
    const bool ok =
        Run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 "
            "-subj /CN=reef-test-ca -keyout '" +
            dir + "/ca.key' -out '" + cert.caFile + "'" + q) &&
        Run("openssl req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=" + ips[0] +
            " -keyout '" + cert.keyFile + "' -out '" + dir + "/server.csr'" + q) &&
        Run("openssl x509 -req -in '" + dir + "/server.csr' -CA '" + cert.caFile + "' -CAkey '" +
            dir + "/ca.key' -CAcreateserial -days 2 -extfile '" + dir + "/ext.cnf' -out '" +
            cert.certFile + "'" + q);
    if (!ok) return {};
    return cert;
}

std::string UniqueLoopbackHost(int salt) {
    // 127.a.b is drawn once per process; the salt tells the hosts of one process apart.
    static const std::string prefix = [] {
        std::random_device device;
        std::mt19937 random(device() ^ static_cast<unsigned>(getpid()));
        std::uniform_int_distribution<int> octet(1, 254);
        return "127." + std::to_string(octet(random)) + "." + std::to_string(octet(random)) + ".";
    }();
    // Salts from 0 up give last octets 2 to 251; 250 wraps round to 2 again.
    return prefix + std::to_string(salt % 250 + 2);
}

StubServer::StubServer(const std::string& host, int port, const DevCert& cert, Handler handler)
    : server_(std::make_unique<httplib::SSLServer>(cert.certFile.c_str(), cert.keyFile.c_str())) {
    // SO_REUSEADDR only: the library's default SO_REUSEPORT would let two servers share a port.
    server_->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    server_->set_tcp_nodelay(true);
    // One request a connection, so that stopping never waits for an idle kept-alive one.
    server_->set_keep_alive_max_count(1);
    server_->set_keep_alive_timeout(1);
    // The lock is dropped before the handler runs, so a handler may itself call Targets() or
    // Bodies().
    auto answer = [this, handler](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            targets_.push_back(req.target);
            bodies_.push_back(req.body);
        }
        handler(req, res);
    };
    server_->Get(".*", answer);
    server_->Post(".*", answer);
    listening_ = server_->bind_to_port(host.c_str(), port);
    if (listening_) thread_ = std::thread([this] { server_->listen_after_bind(); });
}

StubServer::~StubServer() {
    // stop() makes listen_after_bind() return, which lets the join end. After a failed bind there
    // is no thread to join.
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::vector<std::string> StubServer::Targets() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return targets_;
}

std::vector<std::string> StubServer::Bodies() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return bodies_;
}

}  // namespace reef_test
