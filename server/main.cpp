// reefledger-server: the account server and the log and configuration server.
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <boost/asio/ip/address.hpp>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "server/server.h"

namespace {

const char* const kUsage =
    "usage: reefledger-server [--data-dir DIR] [--bind ADDR] [--tls-cert FILE --tls-key FILE]\n"
    "                         [--db URL] [--mail-outbox DIR | --smtp URL] [--min-version VERSION]\n"
    "                         [--account-port PORT] [--log-port PORT]\n"
    "                         [--trusted-proxy ADDR]... [--drain-delay MS]\n"
    "                         [--limit NAME=N]...\n"
    "       reefledger-server --version\n";

// Takes 0 to 65535. The *end test refuses "80x", the *text test refuses an empty value, which
// strtol would read as 0, and a number too large for long is clamped by strtol and fails the range
// test.
bool ParsePort(const char* text, int* port) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < 0 || v > 65535) return false;
    *port = static_cast<int>(v);
    return true;
}

// A volume limit by its name and its value, within 1 and a billion; false when either is bad.
bool SetLimit(std::string_view text, reef::server::AccountLimits* limits) {
    // Splits at the first "=", so a second one lands in the value and makes it fail as a number.
    const auto eq = text.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view name = text.substr(0, eq), value = text.substr(eq + 1);
    long long n = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    // from_chars reports overflow through ec and stops at the first character that is no digit, so
    // the end test refuses "10k". The upper bound also keeps the casts to int below from
    // overflowing.
    if (ec != std::errc() || end != value.data() + value.size() || n < 1 || n > 1'000'000'000)
        return false;
    // Counts are stored as given, but megabytes become bytes: 100 is kept as 104857600.
    if (name == "accounts-per-address-hour")
        limits->accountsPerClientHour = static_cast<int>(n);
    else if (name == "codes-per-address-minute")
        limits->clientCodeRequests = static_cast<int>(n);
    else if (name == "backups-per-account-hour")
        limits->backupsPerHour = static_cast<int>(n);
    else if (name == "backup-mb-per-account-day")
        limits->backupBytesPerDay = static_cast<double>(n) * 1024 * 1024;
    else
        return false;
    return true;
}

// Accepts literal IPv4 and IPv6 addresses only; a host name is refused, as nothing is looked up.
bool ParseAddress(const char* text) {
    boost::system::error_code ec;
    boost::asio::ip::make_address(text, ec);
    return !ec;
}

}  // namespace

// Exits with 2 for a bad command line, 1 when the server cannot start, and 0 after a normal stop
// or when only the version or usage was asked for.
int main(int argc, char** argv) {
    reef::server::ServerOptions opt;
    // After SIGTERM, how long health checks answer 503 before the ports close, so that a
    // load balancer has taken the replica out of service by then.
    int drainDelayMs = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--version") {
            std::printf("reefledger-server %s\n", REEF_VERSION_TEXT);
            return 0;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Past this point each option takes a value, so options without one must be handled above.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "reefledger-server: %s needs a value\n%s", argv[i], kUsage);
            return 2;
        }
        // Moves i on to the value, which is why the unknown-option message below names argv[i -
        // 1]. The value is taken as it stands, even when it begins with dashes.
        const char* value = argv[++i];
        // Only the two port options clear this, so the message after the chain can speak of a
        // port; the other checked options report their own errors.
        bool ok = true;
        if (arg == "--data-dir")
            opt.dataDir = value;
        else if (arg == "--bind")
            opt.bindAddress = value;
        else if (arg == "--tls-cert")
            opt.tlsCert = value;
        else if (arg == "--tls-key")
            opt.tlsKey = value;
        else if (arg == "--db")
            opt.dbUrl = value;
        else if (arg == "--mail-outbox")
            opt.mailOutbox = value;
        else if (arg == "--smtp")
            opt.smtpUrl = value;
        else if (arg == "--min-version")
            opt.minVersion = value;
        else if (arg == "--account-port")
            ok = ParsePort(value, &opt.accountPort);
        else if (arg == "--log-port")
            ok = ParsePort(value, &opt.logPort);
        else if (arg == "--trusted-proxy") {
            if (!ParseAddress(value)) {
                std::fprintf(stderr, "reefledger-server: bad address %s\n", value);
                return 2;
            }
            // Repeating the option adds to the list, whereas repeating a plain one such as --bind
            // replaces the earlier value.
            opt.trustedProxies.push_back(value);
        } else if (arg == "--limit") {
            if (!SetLimit(value, &opt.limits)) {
                std::fprintf(stderr, "reefledger-server: bad limit %s\n", value);
                return 2;
            }
        } else if (arg == "--drain-delay") {
            char* end = nullptr;
            long ms = std::strtol(value, &end, 10);
            // At most 600000 ms, which is ten minutes.
            if (!*value || *end || ms < 0 || ms > 600'000) {
                std::fprintf(stderr, "reefledger-server: bad delay %s\n", value);
                return 2;
            }
            drainDelayMs = static_cast<int>(ms);
        } else {
            std::fprintf(stderr, "reefledger-server: unknown option %s\n%s", argv[i - 1], kUsage);
            return 2;
        }
        if (!ok) {
            std::fprintf(stderr, "reefledger-server: bad port %s\n", value);
            return 2;
        }
    }
    if (!opt.mailOutbox.empty() && !opt.smtpUrl.empty()) {
        std::fprintf(stderr, "reefledger-server: --mail-outbox and --smtp exclude each other\n");
        return 2;
    }
    if (const char* from = std::getenv("REEF_MAIL_FROM")) opt.mailFrom = from;

    // The database, the outbox and the usage log are for the server's user alone.
    ::umask(077);
    // Every waiting connection holds a descriptor: allow as many as the system lets us.
    rlimit files{};
    // Raising the soft limit up to the hard one needs no privilege. If it fails, the server still
    // starts with the limit it had.
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }

    // Every thread inherits the blocked signals; only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // This has to come before the server is built: a thread started earlier would keep the signals
    // unblocked, and SIGTERM could then end the process without the orderly stop below.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the peer has closed then fails with an error instead of killing the
    // process.
    signal(SIGPIPE, SIG_IGN);

    reef::server::Server server(opt);
    std::string error;
    if (!server.Start(&error)) {
        std::fprintf(stderr, "reefledger-server: %s\n", error.c_str());
        return 1;
    }
    // The ports are asked from the running server rather than read from the options.
    std::fprintf(stderr, "reefledger-server: account server on %s:%d, log server on %s:%d (%s)\n",
                 opt.bindAddress.c_str(), server.AccountPort(), opt.bindAddress.c_str(),
                 server.LogPort(), opt.tlsCert.empty() ? "plain HTTP" : "HTTPS");
    int sig = 0;
    // The main thread sleeps here until SIGTERM or SIGINT. Both stay blocked afterwards, so a
    // second one does not cut the shutdown short.
    sigwait(&stopSignals, &sig);
    std::fprintf(stderr, "reefledger-server: stopping\n");
    // Drain comes before the wait and Stop after it, so the delay falls while the ports are still
    // open. With the default delay of 0, Stop follows at once.
    server.Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(drainDelayMs));
    server.Stop();
    return 0;
}
