#pragma once
// An in-process HTTPS server on loopback whose answers a test decides, and the locally made
// CA and certificate it (and a real server under test) presents.
#include <httplib.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace reef_test {

struct DevCert {
    std::string caFile;
    std::string certFile;
    std::string keyFile;
};

// Makes a CA and an EC P-256 server certificate signed by it for the given IPv4 addresses, in
// dir. Empty files on failure.
DevCert MakeDevCert(const std::string& dir, const std::vector<std::string>& ips);

// A loopback address 127.a.b.c of this process's own, so that tests that bind the fixed
// server ports can run side by side.
std::string UniqueLoopbackHost(int salt = 0);

class StubServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    StubServer(const std::string& host, int port, const DevCert& cert, Handler handler);
    ~StubServer();
    StubServer(const StubServer&) = delete;
    StubServer& operator=(const StubServer&) = delete;

    bool Listening() const { return listening_; }
    // The raw request targets ("/creatRole?%7B...") and bodies received, in order.
    std::vector<std::string> Targets() const;
    std::vector<std::string> Bodies() const;

private:
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    bool listening_ = false;
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
    std::vector<std::string> bodies_;
};

}  // namespace reef_test
