#pragma once
// Outgoing mail: written to an outbox folder (one file per mail) or sent over SMTP.
#include <cstdint>
#include <memory>
#include <string>

namespace reef::server {

struct Mail {
    std::string to;
    std::string subject;  // UTF-8
    std::string body;     // UTF-8 plain text
    // Set for a mail from the queue: the outbox names its file after it, so that a mail
    // handed over twice (its server died before it could say so) is still one file.
    std::string id;
};

class Mailer {
public:
    virtual ~Mailer() = default;
    // True once the mail is handed over (written durably or accepted by the relay).
    virtual bool Send(const Mail& mail, std::string* error) = 0;
};

// A new mail id: the wall-clock milliseconds and random digits, so that ids sort in the
// order the mails were made.
std::string NewMailId();

// The verification-code mail in "EN" or "CN" (any other language gets English).
Mail CodeMail(const std::string& to, const std::string& code, const std::string& language);

// The mail as an Internet message (headers and a Base64 body), with the given sender
// and date; the outbox stores exactly what SMTP would send.
std::string RenderMessage(const Mail& mail, const std::string& from, std::int64_t nowMs);

// Each mail becomes one file; mails older than a day are removed as new ones are written.
std::unique_ptr<Mailer> MakeOutboxMailer(const std::string& dir, const std::string& from);
// `url` is smtp://HOST[:PORT] or smtps://HOST[:PORT]; a user name and password may be in
// the URL or in REEF_SMTP_USER and REEF_SMTP_PASSWORD. A relay other than loopback must
// speak TLS.
std::unique_ptr<Mailer> MakeSmtpMailer(const std::string& url, const std::string& from);

}  // namespace reef::server
