/*
 * Turns a Mail into message text and delivers it in one of two ways. Both mailers call
 * RenderMessage first; the outbox one then writes the text to a temporary file and renames it into
 * place, while the SMTP one feeds it to libcurl through ReadUpload. Each Send reports failure by
 * returning false with a text in *error, and keeps no state between calls beyond its settings.
 */
#include "server/mailer.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>

namespace reef::server {
namespace {

std::string Base64(const std::string& in) {
    std::string out(sodium_base64_ENCODED_LEN(in.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(in.data()),
                      in.size(), sodium_base64_VARIANT_ORIGINAL);
    // The encoded length counts a closing NUL, which is dropped here: 3 input bytes give a buffer
    // of 5 and a result of 4 characters.
    out.pop_back();
    return out;
}

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Header values never carry a line break, whatever the address holds.
std::string OneLine(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

// Reduces a sender to the form the SMTP envelope takes: "Reef <a@b>" becomes "<a@b>", and a bare
// "a@b" gets the brackets added.
std::string AngleAddress(const std::string& from) {
    auto lt = from.find('<');
    auto gt = from.find('>');
    if (lt != std::string::npos && gt != std::string::npos && gt > lt)
        return from.substr(lt, gt - lt + 1);
    return "<" + from + ">";
}

class OutboxMailer final : public Mailer {
public:
    OutboxMailer(std::string dir, std::string from)
        : dir_(std::move(dir)), from_(std::move(from)) {}

    bool Send(const Mail& mail, std::string* error) override {
        const std::string text = RenderMessage(mail, from_, NowMs());
        const std::string name = mail.id.empty() ? NewMailId() : mail.id;
        // The temporary name is this write's own: another server may be writing the
        // same mail again after this one was thought dead.
        const std::string tmp = dir_ + "/." + name + "." + NewMailId() + ".tmp";
        const std::string final = dir_ + "/" + name + ".eml";
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            *error = "cannot write to the outbox " + dir_;
            return false;
        }
        // The data is synced before the rename, so a crash cannot leave a half-written file under
        // the .eml name. A short write counts as a failure.
        bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                  ::fsync(fd) == 0;
        // close stands first in the condition so that the descriptor is released even when the
        // write failed.
        ok = (::close(fd) == 0) && ok;
        if (ok) ok = ::rename(tmp.c_str(), final.c_str()) == 0;
        if (ok) {
            // The rename itself survives a power loss only once the folder is synced as well.
            int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (dfd >= 0) {
                ::fsync(dfd);
                ::close(dfd);
            }
        } else {
            ::unlink(tmp.c_str());
            *error = "cannot write to the outbox " + dir_;
        }
        // Runs after a failed write too, where clearing old files may free the space the next mail
        // needs.
        RemoveOld();
        return ok;
    }

private:
    // A code is good for minutes, so a mail older than a day is of no use to anyone.
    void RemoveOld() {
        namespace fs = std::filesystem;
        const auto cutoff = fs::file_time_type::clock::now() - std::chrono::hours(24);
        std::error_code ec;
        for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
            // Temporary files left by a writer that died are cleared by the same rule; files with
            // other extensions are left alone.
            const std::string ext = it->path().extension().string();
            if (ext != ".eml" && ext != ".tmp") continue;
            // Kept apart from ec, which ends the loop: a file that another server removes
            // meanwhile is just skipped.
            std::error_code timeError;
            auto written = it->last_write_time(timeError);
            if (!timeError && written < cutoff) fs::remove(it->path(), timeError);
        }
    }

    std::string dir_;
    std::string from_;
};

struct Upload {
    const std::string* text;
    std::size_t pos = 0;
};

// libcurl calls this until it returns 0, which marks the end of the message. A text of 20000 bytes
// read through a 16384-byte buffer goes out as 16384, then 3616, then 0.
std::size_t ReadUpload(char* buf, std::size_t size, std::size_t n, void* user) {
    auto* up = static_cast<Upload*>(user);
    std::size_t len = std::min(size * n, up->text->size() - up->pos);
    std::memcpy(buf, up->text->data() + up->pos, len);
    up->pos += len;
    return len;
}

// The host is taken out by libcurl's own URL parser and compared whole, so a longer name that
// merely starts with "localhost" does not match. A URL that cannot be parsed counts as not
// loopback, which leads to the stricter TLS setting. IPv6 hosts come back in their brackets.
bool IsLoopbackHost(const std::string& url) {
    CURLU* u = curl_url();
    bool loopback = false;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* host = nullptr;
        if (curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            std::string h = host;
            loopback = h == "127.0.0.1" || h == "localhost" || h == "[::1]";
            curl_free(host);
        }
    }
    curl_url_cleanup(u);
    return loopback;
}

class SmtpMailer final : public Mailer {
public:
    SmtpMailer(std::string url, std::string from) : url_(std::move(url)), from_(std::move(from)) {
        static std::once_flag once;
        // Global setup must run once per process, however many mailers are made.
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        loopback_ = IsLoopbackHost(url_);
    }

    bool Send(const Mail& mail, std::string* error) override {
        const std::string text = RenderMessage(mail, from_, NowMs());
        CURL* curl = curl_easy_init();
        if (!curl) {
            *error = "cannot start libcurl";
            return false;
        }
        // libcurl keeps only pointers to up and to the recipient list, so these and text must live
        // until curl_easy_perform returns.
        Upload up{&text};
        const std::string rcptAddr = "<" + OneLine(mail.to) + ">";
        const std::string fromAddr = AngleAddress(OneLine(from_));
        curl_slist* rcpt = curl_slist_append(nullptr, rcptAddr.c_str());
        curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
        // CURLUSESSL_ALL fails the transfer when the relay offers no TLS; CURLUSESSL_TRY goes on
        // without it, which is accepted only on this machine.
        curl_easy_setopt(curl, CURLOPT_USE_SSL,
                         static_cast<long>(loopback_ ? CURLUSESSL_TRY : CURLUSESSL_ALL));
        if (const char* user = std::getenv("REEF_SMTP_USER"))
            curl_easy_setopt(curl, CURLOPT_USERNAME, user);
        if (const char* pass = std::getenv("REEF_SMTP_PASSWORD"))
            curl_easy_setopt(curl, CURLOPT_PASSWORD, pass);
        curl_easy_setopt(curl, CURLOPT_MAIL_FROM, fromAddr.c_str());
        curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadUpload);
        curl_easy_setopt(curl, CURLOPT_READDATA, &up);
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        // Keeps libcurl from using signals for its timeouts, which would be unsafe in a process
        // with several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
        // Covers the whole transfer including the connect, so a stalled relay holds up the calling
        // thread for about 30 seconds at most.
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
        CURLcode rc = curl_easy_perform(curl);
        curl_slist_free_all(rcpt);
        curl_easy_cleanup(curl);
        if (rc != CURLE_OK) {
            *error = std::string("smtp: ") + curl_easy_strerror(rc);
            return false;
        }
        return true;
    }

private:
    std::string url_;
    std::string from_;
    bool loopback_ = false;
};

}  // namespace

// Gives ids such as 1700000000000-0a1b2c3d4e5f. Mails made within the same millisecond differ in
// the random part and sort in no set order.
std::string NewMailId() {
    unsigned char rnd[6];
    randombytes_buf(rnd, sizeof rnd);
    char id[64];
    std::snprintf(id, sizeof id, "%lld-%02x%02x%02x%02x%02x%02x", static_cast<long long>(NowMs()),
                  rnd[0], rnd[1], rnd[2], rnd[3], rnd[4], rnd[5]);
    return id;
}

// Leaves id empty; MailQueue::Enqueue fills it in. The 15 minutes in both texts match the default
// maxAgeMs of the queue, so change them together.
Mail CodeMail(const std::string& to, const std::string& code, const std::string& language) {
    if (language == "CN") {
        return Mail{to, "ReefLedger 验证码",
                    "您的 ReefLedger 验证码是：" + code +
                        "\r\n\r\n验证码在 15 分钟内有效，只能使用一次。"
                        "如果您没有申请重置密码，请忽略这封邮件。\r\n"};
    }
    return Mail{to, "Your ReefLedger verification code",
                "Your ReefLedger verification code is: " + code +
                    "\r\n\r\nThe code is valid for 15 minutes and can be used once. "
                    "If you did not ask to reset your password, ignore this mail.\r\n"};
}

std::string RenderMessage(const Mail& mail, const std::string& from, std::int64_t nowMs) {
    std::time_t t = static_cast<std::time_t>(nowMs / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char date[64];
    // The zone is fixed text because gmtime_r yields UTC. Day and month names follow the C locale,
    // and mail needs the English ones.
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", &tm);
    std::string body = Base64(mail.body);
    std::string wrapped;
    // MIME allows at most 76 characters in an encoded line: 100 characters become lines of 76 and
    // 24.
    for (std::size_t i = 0; i < body.size(); i += 76) wrapped += body.substr(i, 76) + "\r\n";
    // A queued mail handed over twice keeps one Message-ID, which lets mail software show
    // it once.
    std::string messageId;
    if (!mail.id.empty()) {
        const std::string address = AngleAddress(from);
        const auto at = address.find('@');
        const std::string domain =
            at == std::string::npos ? "localhost" : address.substr(at + 1, address.size() - at - 2);
        messageId = "\r\nMessage-ID: <" + mail.id + "@" + OneLine(domain) + ">";
    }
    // messageId brings its own leading line break, so a mail without an id leaves no blank line
    // here, which would end the headers early.
    return "From: " + OneLine(from) + "\r\nTo: " + OneLine(mail.to) + "\r\nSubject: =?UTF-8?B?" +
           Base64(mail.subject) + "?=\r\nDate: " + date + messageId +
           "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n"
           "Content-Transfer-Encoding: base64\r\n\r\n" +
           wrapped;
}

std::unique_ptr<Mailer> MakeOutboxMailer(const std::string& dir, const std::string& from) {
    return std::make_unique<OutboxMailer>(dir, from);
}

std::unique_ptr<Mailer> MakeSmtpMailer(const std::string& url, const std::string& from) {
    return std::make_unique<SmtpMailer>(url, from);
}

}  // namespace reef::server
