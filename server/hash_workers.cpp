#include "server/hash_workers.h"

#include <signal.h>
#include <sodium.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace reef::server {
namespace {

// A request: its kind, the lengths of the password and of the encoded hash (4 bytes each,
// little-endian), then both. A reply: its kind, the length of what follows, then that.
constexpr char kHash = 'h';
constexpr char kVerify = 'v';
constexpr char kMade = 'k';         // the encoded hash follows
constexpr char kOutOfMemory = 'm';  // a hash could not be made
constexpr char kRight = 'y';
constexpr char kWrong = 'n';
constexpr std::size_t kRequestHead = 9;
constexpr std::size_t kReplyHead = 5;
constexpr std::uint32_t kMaxField = 1u << 24;
constexpr int kWorkerFd = 3;

void Put32(char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xff);
}
std::uint32_t Get32(const char* p) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t{static_cast<unsigned char>(p[i])} << (8 * i);
    return v;
}

bool ReadAll(int fd, char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t got = ::read(fd, p, n);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t put = ::send(fd, p, n, MSG_NOSIGNAL);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        p += put;
        n -= static_cast<std::size_t>(put);
    }
    return true;
}

std::string Reply(char kind, std::string_view body = {}) {
    std::string out(kReplyHead, kind);
    Put32(out.data() + 1, static_cast<std::uint32_t>(body.size()));
    out += body;
    return out;
}

// The answer to one request; `buf` holds the password, then the encoded hash and a NUL.
std::string Answer(char kind, const char* buf, std::uint32_t passwordBytes, unsigned passes,
                   unsigned memoryKiB) {
    if (kind == kVerify)
        return Reply(crypto_pwhash_str_verify(buf + passwordBytes, buf, passwordBytes) == 0
                         ? kRight
                         : kWrong);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, buf, passwordBytes, passes, std::size_t{memoryKiB} * 1024,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return Reply(kOutOfMemory);
    return Reply(kMade, out);
}

// The worker's life: requests on `fd` until the server closes its end. The passwords are
// wiped from memory as soon as they are answered.
[[noreturn]] void Serve(int fd, unsigned passes, unsigned memoryKiB) {
    std::string buf;
    for (;;) {
        char head[kRequestHead];
        if (!ReadAll(fd, head, sizeof head)) ::_exit(0);
        const std::uint32_t passwordBytes = Get32(head + 1), encodedBytes = Get32(head + 5);
        if ((head[0] != kHash && head[0] != kVerify) || passwordBytes > kMaxField ||
            encodedBytes > kMaxField)
            ::_exit(1);
        buf.assign(std::size_t{passwordBytes} + encodedBytes + 1, '\0');
        const bool whole = ReadAll(fd, buf.data(), buf.size() - 1);
        std::string reply;
        if (whole) reply = Answer(head[0], buf.data(), passwordBytes, passes, memoryKiB);
        sodium_memzero(buf.data(), buf.size());
        if (!whole || !WriteAll(fd, reply.data(), reply.size())) ::_exit(0);
    }
}

// In the child of fork(): keeps only its own socket (as descriptor 3) and the standard
// streams, leaves stopping to the server (which ends its workers itself, and whose end
// closes their sockets), then serves.
[[noreturn]] void BecomeWorker(int fd, int serverEnd, unsigned passes, unsigned memoryKiB) {
    ::close(serverEnd);
    if (fd != kWorkerFd) {
        if (::dup2(fd, kWorkerFd) < 0) ::_exit(1);
        if (fd < kWorkerFd) ::close(fd);
    }
    if (::close_range(kWorkerFd + 1, ~0u, 0) != 0) ::_exit(1);
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    for (int s = 1; s < NSIG; ++s) {
        const bool ignored =
            s == SIGINT || s == SIGTERM || s == SIGHUP || s == SIGQUIT || s == SIGPIPE;
        action.sa_handler = ignored ? SIG_IGN : SIG_DFL;
        ::sigaction(s, &action, nullptr);  // fails, harmlessly, for SIGKILL and SIGSTOP
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::prctl(PR_SET_NAME, "reef-hash");
    Serve(kWorkerFd, passes, memoryKiB);
}

}  // namespace

HashWorkers::HashWorkers(unsigned count, unsigned passes, unsigned memoryKiB)
    : passes_(passes), memoryKiB_(memoryKiB) {
    if (sodium_init() < 0) return;
    all_.resize(count ? count : 1);
    for (std::size_t i = 0; i < all_.size(); ++i) {
        Spawn(all_[i]);  // one that cannot start now is started when it is first asked
        idle_.push_back(i);
    }
}

HashWorkers::~HashWorkers() {
    for (Worker& w : all_) End(w);
}

std::vector<pid_t> HashWorkers::Ids() const {
    const std::lock_guard lock(mutex_);
    std::vector<pid_t> ids;
    for (const Worker& w : all_) ids.push_back(w.pid);
    return ids;
}

bool HashWorkers::Spawn(Worker& w) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return false;
    const pid_t pid = ::fork();
    if (pid == 0) BecomeWorker(fds[1], fds[0], passes_, memoryKiB_);
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return false;
    }
    w.pid = pid;
    w.fd = fds[0];
    return true;
}

void HashWorkers::End(Worker& w) {
    if (w.fd >= 0) ::close(w.fd);
    if (w.pid > 0) {
        ::kill(w.pid, SIGKILL);
        while (::waitpid(w.pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    w = Worker{};
}

std::optional<std::string> HashWorkers::Ask(char op, std::string_view password,
                                            std::string_view encoded) {
    if (all_.empty() || password.size() > kMaxField || encoded.size() > kMaxField)
        return std::nullopt;
    // One buffer of the whole size, so that no copy of the password is left behind unwiped.
    std::string request;
    request.reserve(kRequestHead + password.size() + encoded.size());
    request.assign(kRequestHead, op);
    Put32(request.data() + 1, static_cast<std::uint32_t>(password.size()));
    Put32(request.data() + 5, static_cast<std::uint32_t>(encoded.size()));
    request.append(password).append(encoded);

    std::size_t index = 0;
    Worker w;
    {
        std::unique_lock lock(mutex_);
        idleChanged_.wait(lock, [&] { return !idle_.empty(); });
        index = idle_.back();
        idle_.pop_back();
        w = all_[index];
    }
    // A worker found dead before it took the request is replaced and the request handed to
    // the new one; one that dies with the request makes it fail.
    std::optional<std::string> reply;
    bool sent = false;
    for (int attempt = 0; attempt < 2 && !reply && !sent; ++attempt) {
        if (w.pid < 0 && !Spawn(w)) break;
        sent = WriteAll(w.fd, request.data(), request.size());
        char head[kReplyHead];
        if (sent && ReadAll(w.fd, head, sizeof head)) {
            const std::uint32_t n = Get32(head + 1);
            const bool known = op == kVerify
                                   ? (head[0] == kRight || head[0] == kWrong) && n == 0
                                   : (head[0] == kMade && n > 0 && n < crypto_pwhash_STRBYTES) ||
                                         (head[0] == kOutOfMemory && n == 0);
            std::string body(known ? n : 0, '\0');
            if (known && ReadAll(w.fd, body.data(), n)) reply = head[0] + body;
        }
        if (!reply) {
            End(w);
            Spawn(w);
        }
    }
    sodium_memzero(request.data(), request.size());
    {
        const std::lock_guard lock(mutex_);
        all_[index] = w;
        idle_.push_back(index);
    }
    idleChanged_.notify_one();
    return reply;
}

std::optional<std::string> HashWorkers::Hash(std::string_view password) {
    auto reply = Ask(kHash, password, {});
    if (!reply) return std::nullopt;
    return reply->front() == kMade ? reply->substr(1) : std::string();
}

std::optional<bool> HashWorkers::Verify(const std::string& encoded, std::string_view password) {
    auto reply = Ask(kVerify, password, encoded.c_str());
    if (!reply) return std::nullopt;
    return reply->front() == kRight;
}

}  // namespace reef::server
