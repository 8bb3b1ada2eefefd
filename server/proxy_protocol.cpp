/*
 * Finds out which client address a new connection stands for, before anything else reads from it.
 * ClientOf drives the work: the peer's address decides whether a header is required or forbidden.
 * For a listed peer it reads the fixed part, learns the block's length from ProxyBlockLength,
 * reads exactly that much and lets ProxyClient interpret the whole. For others it only peeks,
 * leaving the bytes in the socket. All waits share one deadline, so a peer cannot gain time by
 * sending in pieces.
 */
#include "server/proxy_protocol.h"

#include <array>
#include <boost/asio.hpp>
#include <cstdint>

namespace reef::server {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// High half: protocol version 2; low half: the command, 0 for the balancer's own connection and 1
// for a passed-on one.
constexpr unsigned char kLocal = 0x20;
constexpr unsigned char kProxy = 0x21;
// High half: the address family, 1 for IPv4 and 2 for IPv6; low half: the transport, 1 for a
// stream and 2 for datagrams.
constexpr unsigned char kTcp4 = 0x11;
constexpr unsigned char kUdp4 = 0x12;
constexpr unsigned char kTcp6 = 0x21;
constexpr unsigned char kUdp6 = 0x22;

// The cast matters where char is signed: a length byte of 0x80 or more would otherwise turn
// negative. The index is not checked.
unsigned char Byte(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// Gives one spelling per address, so that plain string comparison works in Trusts. Text that is no
// IP address comes back unchanged.
std::string Normal(const std::string& address) {
    boost::system::error_code ec;
    auto ip = asio::ip::make_address(address, ec);
    if (ec) return address;
    // A v4 client seen on a dual-stack socket counts as the v4 address.
    if (ip.is_v6() && ip.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, ip.to_v6()).to_string();
    return ip.to_string();
}

// Runs `op` until it completes or `deadline` passes; the error it ended with.
template <class Op>
asio::awaitable<boost::system::error_code> Before(tcp::socket& socket,
                                                  std::chrono::steady_clock::time_point deadline,
                                                  Op op) {
    asio::steady_timer timer(socket.get_executor(), deadline);
    // At the deadline the cancel makes the pending operation end with an error, which Before
    // returns. When the timer itself is cancelled, ec is set and the socket is left alone.
    timer.async_wait([&socket](boost::system::error_code ec) {
        if (!ec) socket.cancel(ec);
    });
    boost::system::error_code ec;
    co_await op(asio::redirect_error(asio::use_awaitable, ec));
    timer.cancel();
    co_return ec;
}

}  // namespace

int ProxyBlockLength(std::string_view fixed) {
    if (fixed.size() < kProxyFixedBytes || fixed.substr(0, 12) != kProxySignature) return -1;
    if ((Byte(fixed, 12) & 0xF0) != 0x20) return -1;
    // Big-endian: bytes 0x00 0x0C give 12, while 0x04 0x01 give 1025, one above the limit, and so
    // -1.
    const std::size_t length = (std::size_t{Byte(fixed, 14)} << 8) | Byte(fixed, 15);
    return length > kProxyMaxBlockBytes ? -1 : static_cast<int>(length);
}

std::optional<std::string> ProxyClient(std::string_view header, const std::string& proxy) {
    const int length = ProxyBlockLength(header);
    if (length < 0 || header.size() != kProxyFixedBytes + static_cast<std::size_t>(length))
        return std::nullopt;
    const unsigned char command = Byte(header, 12);
    if (command == kLocal) return proxy;
    if (command != kProxy) return std::nullopt;
    const unsigned char family = Byte(header, 13);
    std::string_view block = header.substr(kProxyFixedBytes);
    if (family == kTcp4 || family == kUdp4) {
        // Two 4-byte addresses and two 2-byte ports make 12; only the first address, the source,
        // is used. Extra bytes after them are ignored.
        if (block.size() < 12) return std::nullopt;
        asio::ip::address_v4::bytes_type b{};
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = Byte(block, i);
        return asio::ip::address_v4(b).to_string();
    }
    if (family == kTcp6 || family == kUdp6) {
        // Two 16-byte addresses and two 2-byte ports make 36. The source comes first here too.
        if (block.size() < 36) return std::nullopt;
        asio::ip::address_v6::bytes_type b{};
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = Byte(block, i);
        return Normal(asio::ip::address_v6(b).to_string());
    }
    // Unspecified or a local socket: the balancer's own address stands for the client.
    return proxy;
}

bool LooksLikeProxyHeader(std::string_view first) {
    // Compares only as many bytes as have arrived, so even a lone "\r" counts as a possible
    // header. Empty input does not.
    const std::size_t n = std::min(first.size(), kProxySignature.size());
    return n > 0 && first.substr(0, n) == kProxySignature.substr(0, n);
}

TrustedProxies::TrustedProxies(const std::vector<std::string>& addresses) {
    for (const std::string& a : addresses) addresses_.push_back(Normal(a));
}

bool TrustedProxies::Trusts(const std::string& address) const {
    const std::string normal = Normal(address);
    for (const std::string& a : addresses_)
        if (a == normal) return true;
    return false;
}

asio::awaitable<std::optional<std::string>> ClientOf(
    tcp::socket& socket, const std::string& peer, const TrustedProxies& proxies,
    std::chrono::steady_clock::time_point deadline) {
    if (!proxies.Trusts(peer)) {
        // A stranger's first bytes are looked at, not taken, so TLS or HTTP reads them.
        auto ec = co_await Before(socket, deadline, [&](auto token) {
            return socket.async_wait(tcp::socket::wait_read, token);
        });
        if (ec) co_return std::nullopt;
        std::array<char, 12> first{};
        std::size_t n = socket.receive(asio::buffer(first), tcp::socket::message_peek, ec);
        if (ec || LooksLikeProxyHeader(std::string_view(first.data(), n))) co_return std::nullopt;
        co_return peer;
    }
    // Reads exactly the fixed bytes: anything taken beyond the header would be missing from the
    // TLS or HTTP that follows.
    std::string header(kProxyFixedBytes, '\0');
    auto ec = co_await Before(socket, deadline, [&](auto token) {
        return asio::async_read(socket, asio::buffer(header), token);
    });
    if (ec) co_return std::nullopt;
    const int length = ProxyBlockLength(header);
    if (length < 0) co_return std::nullopt;
    // Keeps the 16 bytes already read and adds room for the block; ProxyClient requires exactly
    // this total size.
    header.resize(kProxyFixedBytes + static_cast<std::size_t>(length));
    if (length > 0) {
        ec = co_await Before(socket, deadline, [&](auto token) {
            return asio::async_read(socket, asio::buffer(header.data() + kProxyFixedBytes, length),
                                    token);
        });
        if (ec) co_return std::nullopt;
    }
    co_return ProxyClient(header, peer);
}

}  // namespace reef::server
