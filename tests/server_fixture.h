#pragma once
// Shared by the server tests: a temporary folder, a locally made CA and server
// certificate, a private PostgreSQL schema when REEF_TEST_PG_URL is set, an in-process
// server on loopback with TLS, and a client that speaks the app's request forms.
#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <sodium.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/json_escape.h"
#include "server/server.h"
#include "server/wire.h"
#include "tests/server_loopback.h"

namespace reef::server::test {

namespace fs = std::filesystem;

inline fs::path TempDir(const std::string& tag) {
    std::string pattern = (fs::temp_directory_path() / ("reef-" + tag + ".XXXXXX")).string();
    char* made = ::mkdtemp(pattern.data());
    if (!made) throw std::runtime_error("mkdtemp failed");
    return made;
}

// The CA and server certificate of one test process, made once by make-dev-cert and
// removed when the process ends.
inline const fs::path& CertDir() {
    struct Made {
        fs::path dir = TempDir("cert");
        Made() {
            std::string cmd =
                std::string(REEF_SOURCE_DIR) + "/scripts/make-dev-cert '" + dir.string() + "'";
            if (std::system(cmd.c_str()) != 0) throw std::runtime_error("make-dev-cert failed");
        }
        ~Made() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    };
    static const Made made;
    return made.dir;
}

inline std::string JsonEscape(const std::string& s) { return core::JsonEscaped(s); }

// The shared fixed clock, started and moved in milliseconds as the server counts them.
class ManualClock final : public core::FixedClock {
public:
    explicit ManualClock(std::int64_t startMs)
        : FixedClock(core::FromUnixMs(startMs), core::FromUnixMs(startMs)) {}
    void Advance(std::int64_t ms) { FixedClock::Advance(ms * core::kTicksPerMillisecond); }
};

// The app's request texts, member order and blanks as it writes them.
inline std::string LoginJson(const std::string& email, const std::string& pw) {
    return "{\"email\":\"" + JsonEscape(email) + "\",\"passWord\":\"" + JsonEscape(pw) + "\"}";
}
inline std::string CodeJson(const std::string& email, const std::string& lang) {
    return "{\"email\":\"" + JsonEscape(email) + "\",\"Language\":\"" + lang + "\" }";
}
inline std::string ModifyJson(const std::string& email, const std::string& code,
                              const std::string& pw) {
    return "{\"email\":\"" + JsonEscape(email) + "\",\"verificationCode\":\"" + JsonEscape(code) +
           "\", \"passWord\":\"" + JsonEscape(pw) + "\"}";
}
inline std::string DeleteJson(const std::string& email, const std::string& pw) {
    return "{\"email\":\"" + JsonEscape(email) + "\", \"passWord\":\"" + JsonEscape(pw) + "\"}";
}
inline std::string UploadJson(const std::string& email, const std::string& pw,
                              const std::string& blob, const std::string& saveTime) {
    return "{\"email\":\"" + JsonEscape(email) + "\",\"passWord\":\"" + JsonEscape(pw) +
           "\",\"data\":\"" + JsonEscape(blob) + "\",\"saveTime\":\"" + saveTime + "\"}";
}

struct Answer {
    int status = 0;  // 0: the transfer failed
    std::string body;
    std::string code;  // of the reply record, when the body is one
    std::string data;
};

inline Answer ToAnswer(const httplib::Result& r) {
    Answer a;
    if (!r) return a;
    a.status = r->status;
    a.body = r->body;
    // The reply record as this server writes it: {"code":"...","data":"..."}.
    const std::string head = "{\"code\":\"";
    if (a.body.rfind(head, 0) == 0) {
        auto end = a.body.find('"', head.size());
        a.code = a.body.substr(head.size(), end - head.size());
        const std::string mid = "\",\"data\":\"";
        if (a.body.compare(end, mid.size(), mid) == 0)
            a.data = a.body.substr(end + mid.size(), a.body.size() - end - mid.size() - 2);
    }
    return a;
}

// A TLS client that trusts only the test CA, connecting from `from` (another loopback
// address stands for another client) or from 127.0.0.1.
class Client {
public:
    explicit Client(int port, const std::string& from = "") : http_("127.0.0.1", port) {
        http_.set_ca_cert_path((CertDir() / "ca.pem").c_str());
        http_.enable_server_certificate_verification(true);
        http_.set_url_encode(false);
        http_.set_read_timeout(60, 0);
        if (!from.empty()) {
            http_.set_socket_options([from](int sock) { BindSource(sock, from); });
        }
    }
    // GET command?JSON with the JSON percent-encoded as a query component.
    Answer Get(const std::string& command, const std::string& json) {
        return ToAnswer(http_.Get(("/" + command + "?" + QueryEncode(json)).c_str()));
    }
    Answer GetRaw(const std::string& target) { return ToAnswer(http_.Get(target.c_str())); }
    Answer Post(const std::string& command, const std::string& body) {
        return ToAnswer(http_.Post(("/" + command).c_str(), body, "application/json"));
    }

private:
    httplib::SSLClient http_;
};

enum class Backend { Sqlite, Postgres };

inline void PrintTo(Backend b, std::ostream* os) {
    *os << (b == Backend::Sqlite ? "SQLite" : "PostgreSQL");
}

inline std::string BackendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

// A schema of its own in the test database, dropped at the end, so that test cases can
// run side by side.
class PgSchema {
public:
    bool Create(std::string* url) {
        const char* base = std::getenv("REEF_TEST_PG_URL");
        if (!base || !*base) return false;
        unsigned char rnd[6];
        randombytes_buf(rnd, sizeof rnd);
        char name[32];
        std::snprintf(name, sizeof name, "t_%02x%02x%02x%02x%02x%02x", rnd[0], rnd[1], rnd[2],
                      rnd[3], rnd[4], rnd[5]);
        base_ = base;
        schema_ = name;
        Exec("CREATE SCHEMA " + schema_);
        *url = base_ + (base_.find('?') == std::string::npos ? "?" : "&") +
               "options=-csearch_path%3D" + schema_;
        return true;
    }
    ~PgSchema() {
        if (!schema_.empty()) Exec("DROP SCHEMA " + schema_ + " CASCADE");
    }

private:
    void Exec(const std::string& sql) {
        PGconn* c = PQconnectdb(base_.c_str());
        PGresult* r = PQexec(c, sql.c_str());
        EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(c);
        PQclear(r);
        PQfinish(c);
    }
    std::string base_;
    std::string schema_;
};

// Reads every mail in an outbox folder, oldest first by name.
inline std::vector<std::string> OutboxMails(const fs::path& dir) {
    std::vector<fs::path> files;
    if (fs::exists(dir))
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".eml") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> out;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        out.push_back(ss.str());
    }
    return out;
}

inline std::string FromBase64(const std::string& b64) {
    std::string clean;
    for (char c : b64)
        if (c != '\r' && c != '\n') clean += c;
    std::string out(clean.size(), '\0');
    std::size_t len = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), clean.data(),
                          clean.size(), nullptr, &len, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return {};
    out.resize(len);
    return out;
}

// The decoded body of a mail as the server writes it (Base64 after the blank line).
inline std::string MailBody(const std::string& mail) {
    auto blank = mail.find("\r\n\r\n");
    return blank == std::string::npos ? "" : FromBase64(mail.substr(blank + 4));
}

// The six-digit code in a mail body.
inline std::string MailCode(const std::string& mail) {
    std::string body = MailBody(mail);
    for (std::size_t i = 0; i + 6 <= body.size(); ++i) {
        bool six = true;
        for (std::size_t k = 0; k < 6; ++k)
            six = six && std::isdigit(static_cast<unsigned char>(body[i + k]));
        if (six && (i + 6 == body.size() || !std::isdigit(static_cast<unsigned char>(body[i + 6]))))
            return body.substr(i, 6);
    }
    return {};
}

// An in-process server on loopback with TLS over the backend of the test parameter.
class ServerTest : public testing::TestWithParam<Backend> {
protected:
    static constexpr std::int64_t kStart = 1'800'000'000'000;

    void SetUp() override {
        if (sodium_init() < 0) GTEST_FAIL() << "libsodium";
        // A write to a server that was just killed must fail, not end the test.
        ::signal(SIGPIPE, SIG_IGN);
        dir_ = TempDir("server");
        options_.dataDir = dir_.string();
        options_.tlsCert = (CertDir() / "server.pem").string();
        options_.tlsKey = (CertDir() / "server.key").string();
        options_.accountPort = 0;
        options_.logPort = 0;
        options_.threads = 8;
        options_.clock = &clock_;
        if (GetParam() == Backend::Postgres && !pg_.Create(&options_.dbUrl))
            GTEST_SKIP() << "REEF_TEST_PG_URL is not set: no PostgreSQL to test against";
    }

    void TearDown() override {
        server_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Starts the server with the options as they stand.
    void StartServer() {
        server_ = std::make_unique<Server>(options_);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        account_.emplace(server_->AccountPort());
        log_.emplace(server_->LogPort());
    }

    Client& Account() { return *account_; }
    Client& LogServer() { return *log_; }
    // The mails sent so far, once the mail queue has handed over what was asked for.
    std::vector<std::string> Mails() {
        server_->FlushMail();
        return OutboxMails(dir_ / "outbox");
    }

    fs::path dir_;
    ManualClock clock_{kStart};
    ServerOptions options_;
    PgSchema pg_;
    std::unique_ptr<Server> server_;
    std::optional<Client> account_;
    std::optional<Client> log_;
};

}  // namespace reef::server::test
