#pragma once
// A TCP forwarder on loopback that can be frozen: it then takes connections and bytes as a
// stopped process's kernel does, and answers nothing, which is how a frozen database looks to
// its clients. Stops by itself when it goes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace reef_test {

class FreezingProxy {
public:
    // Forwards host:port (IPv4) to the port it listens on, at 127.0.0.1.
    FreezingProxy(const std::string& host, int port) : target_(Address(host, port)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in any = Address("127.0.0.1", 0);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&any), sizeof any);
        ::listen(listener_, 64);
        socklen_t size = sizeof any;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&any), &size);
        port_ = ntohs(any.sin_port);
        threads_.emplace_back([this] { Accept(); });
    }
    ~FreezingProxy() {
        stop_ = true;
        for (auto& t : threads_) t.join();
        ::close(listener_);
    }
    FreezingProxy(const FreezingProxy&) = delete;
    FreezingProxy& operator=(const FreezingProxy&) = delete;

    int Port() const { return port_; }
    void Freeze(bool frozen) { frozen_ = frozen; }

private:
    static sockaddr_in Address(const std::string& host, int port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, host.c_str(), &a.sin_addr);
        return a;
    }

    void Accept() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            std::lock_guard lock(mutex_);
            threads_.emplace_back([this, client] { Pump(client); });
        }
    }

    // Carries bytes both ways until either side closes; holds them while frozen.
    void Pump(int client) {
        const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        bool open =
            ::connect(server, reinterpret_cast<const sockaddr*>(&target_), sizeof target_) == 0;
        char buffer[64 * 1024];
        while (open && !stop_) {
            if (frozen_) {
                ::usleep(20'000);
                continue;
            }
            pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            if (::poll(p, 2, 50) <= 0) continue;
            for (int i = 0; i < 2 && open; ++i) {
                if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const ssize_t n = ::read(p[i].fd, buffer, sizeof buffer);
                const int to = i == 0 ? server : client;
                open = n > 0 && ::send(to, buffer, static_cast<std::size_t>(n), MSG_NOSIGNAL) == n;
            }
        }
        ::close(server);
        ::close(client);
    }

    sockaddr_in target_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> frozen_{false};
    std::mutex mutex_;
    std::vector<std::thread> threads_;
};

}  // namespace reef_test
