#pragma once
// The PROXY protocol version 2 header by which a load balancer in TCP mode names the
// client it passes a connection on from: read before TLS, from trusted balancers only.
#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reef::server {

// The twelve bytes that open every version 2 header.
inline constexpr std::string_view kProxySignature{"\r\n\r\n\0\r\nQUIT\n", 12};
// The signature, version and command, family and the length of what follows.
inline constexpr std::size_t kProxyFixedBytes = 16;
// Addresses and the few extensions a balancer adds fit well inside this.
inline constexpr std::size_t kProxyMaxBlockBytes = 1024;

// The length of the address block that the 16 fixed bytes announce; -1 when they are no
// version 2 header or announce too much.
int ProxyBlockLength(std::string_view fixed);
// The client that a whole header names: its address, or `proxy` for a connection the
// balancer makes itself (a health check) or from a family without an IP address;
// nullopt when the header is malformed.
std::optional<std::string> ProxyClient(std::string_view header, const std::string& proxy);
// Whether the first bytes a client sent may open a PROXY header.
bool LooksLikeProxyHeader(std::string_view first);

// The addresses whose connections carry the header.
class TrustedProxies {
public:
    TrustedProxies() = default;
    explicit TrustedProxies(const std::vector<std::string>& addresses);
    bool Empty() const { return addresses_.empty(); }
    bool Trusts(const std::string& address) const;

private:
    std::vector<std::string> addresses_;  // normalized text forms
};

// The client of a new connection from `peer` when balancers are trusted: from a trusted
// one, the client its header names; from anyone else, `peer` itself unless it opens with
// a header. nullopt refuses the connection (no header, a bad one, or one from a stranger,
// or nothing by `deadline`).
boost::asio::awaitable<std::optional<std::string>> ClientOf(
    boost::asio::ip::tcp::socket& socket, const std::string& peer, const TrustedProxies& proxies,
    std::chrono::steady_clock::time_point deadline);

}  // namespace reef::server
