// Code mails: the outbox, and SMTP against a small relay on loopback.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "server/mailer.h"
#include "server/refusal_codes.h"
#include "tests/server_fixture.h"

namespace reef::server::test {
namespace {

using testing::HasSubstr;

// Accepts one SMTP session on loopback and keeps the envelope and the message.
class FakeRelay {
public:
    // finalReply is the code that answers the finished message; a 5xx code plays a relay that
    // refuses the mail at the very end. The socket listens before the thread starts, so Url() can
    // be used as soon as the object exists.
    explicit FakeRelay(int finalReply = 250) : finalReply_(finalReply) {
        listen_ = ListenOnLoopback(1, &port_);
        thread_ = std::thread([this] { Serve(); });
    }
    // The shutdown wakes a thread still waiting in accept() when no client came. A session already
    // accepted is not cut off: join() waits until its client quits or disconnects.
    ~FakeRelay() {
        ::shutdown(listen_, SHUT_RDWR);
        ::close(listen_);
        thread_.join();
    }
    std::string Url() const { return "smtp://127.0.0.1:" + std::to_string(port_); }
    // The MAIL FROM and RCPT TO lines, one per line. The serving thread fills both strings without
    // a lock but before it sends the final reply, so read them after the mailer has returned.
    std::string envelope;
    // The headers and body as they came over the wire, without the closing dot line.
    std::string message;

private:
    // Runs one session in two modes: command lines are answered one at a time until DATA, then
    // bytes are gathered until the line with a single dot. TCP may split or join what the client
    // sent, so both modes work on the buffer and not on single reads.
    void Serve() {
        int c = ::accept(listen_, nullptr, nullptr);
        if (c < 0) return;
        Say(c, "220 relay ready");
        std::string buffer;
        bool inData = false;
        char chunk[4096];
        while (true) {
            ssize_t n = ::recv(c, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            buffer.append(chunk, static_cast<std::size_t>(n));
            if (inData) {
                auto end = buffer.find("\r\n.\r\n");
                if (end == std::string::npos) continue;
                // Keeps the CRLF that ends the last line and drops the dot line: for "Hi\r\n.\r\n"
                // the match is at 2, the message is "Hi\r\n" and all 7 bytes leave the buffer.
                message = buffer.substr(0, end + 2);
                buffer.erase(0, end + 5);
                inData = false;
                Say(c, std::to_string(finalReply_) + " done");
            }
            std::size_t eol;
            // The mode is tested before each line, so bytes that arrive together with DATA stay in
            // the buffer as message text and are not answered as commands.
            while (!inData && (eol = buffer.find("\r\n")) != std::string::npos) {
                std::string line = buffer.substr(0, eol);
                buffer.erase(0, eol + 2);
                // rfind with position 0 tests for a prefix. The one-line reply offers no
                // extensions, so the client has no reason to try TLS or a login.
                if (line.rfind("EHLO", 0) == 0 || line.rfind("HELO", 0) == 0) {
                    Say(c, "250 relay");
                } else if (line.rfind("MAIL FROM:", 0) == 0 || line.rfind("RCPT TO:", 0) == 0) {
                    envelope += line + "\n";
                    Say(c, "250 ok");
                } else if (line == "DATA") {
                    Say(c, "354 go on");
                    inData = true;
                } else if (line == "QUIT") {
                    Say(c, "221 bye");
                    ::close(c);
                    return;
                } else {
                    Say(c, "250 ok");
                }
            }
        }
        ::close(c);
    }
    // MSG_NOSIGNAL keeps a client that has already hung up from ending the test process with
    // SIGPIPE.
    static void Say(int c, const std::string& line) {
        std::string out = line + "\r\n";
        ::send(c, out.data(), out.size(), MSG_NOSIGNAL);
    }

    int finalReply_;
    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
};

TEST(CodeMail, SmtpDeliversTheMessageTheOutboxWouldHold) {
    FakeRelay relay;
    auto mailer = MakeSmtpMailer(relay.Url(), "ReefLedger <no-reply@reef.test>");
    std::string error;
    ASSERT_TRUE(mailer->Send(CodeMail("diver@example.com", "042917", "EN"), &error)) << error;
    // The envelope takes the bare address out of "Name <address>".
    EXPECT_THAT(relay.envelope, HasSubstr("MAIL FROM:<no-reply@reef.test>"));
    EXPECT_THAT(relay.envelope, HasSubstr("RCPT TO:<diver@example.com>"));
    EXPECT_THAT(relay.message, HasSubstr("To: diver@example.com\r\n"));
    EXPECT_THAT(relay.message, HasSubstr("Content-Type: text/plain; charset=UTF-8\r\n"));
    // The leading zero shows that the code is handled as text and not as a number.
    EXPECT_EQ(MailCode(relay.message), "042917");
}

TEST(CodeMail, ARefusingOrMissingRelayIsAFailure) {
    std::string error;
    {
        // This relay accepts everything up to the end of the message and then answers 554, so Send
        // has to wait for that last reply before it reports success.
        FakeRelay relay(554);
        EXPECT_FALSE(
            MakeSmtpMailer(relay.Url(), "a@b.c")->Send(CodeMail("x@y.z", "1", "EN"), &error));
        EXPECT_THAT(error, HasSubstr("smtp"));
    }
    // A port that nobody listens on.
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 makes the system pick a free port. Its number is read back and the socket closed, so
    // that a connection to it is refused.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(probe);
    EXPECT_FALSE(MakeSmtpMailer("smtp://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)), "a@b.c")
                     ->Send(CodeMail("x@y.z", "1", "EN"), &error));
}

TEST(CodeMail, SubjectAndBodyTravelAsUtf8InBothLanguages) {
    for (const char* lang : {"EN", "CN", "FR"}) {
        SCOPED_TRACE(lang);
        Mail mail = CodeMail("a@b.co", "123456", lang);
        // Time 0 gives a Date header that can be compared as fixed text.
        std::string text = RenderMessage(mail, "ReefLedger <x@y.z>", 0);
        EXPECT_THAT(text, HasSubstr("Date: Thu, 01 Jan 1970 00:00:00 +0000\r\n"));
        EXPECT_EQ(MailBody(text), mail.body);
        EXPECT_EQ(MailCode(text), "123456");
    }
    EXPECT_THAT(CodeMail("a@b.co", "1", "CN").subject, HasSubstr("验证码"));
    // A language without a text of its own falls back to English.
    EXPECT_EQ(CodeMail("a@b.co", "1", "FR").body, CodeMail("a@b.co", "1", "EN").body);
}

TEST(CodeMail, TheOutboxDropsMailsOlderThanADay) {
    const fs::path dir = TempDir("outbox");
    const auto now = fs::file_time_type::clock::now();
    // The time is set after the file is written and closed, since writing would make it new again.
    auto old = [&](const std::string& name, std::chrono::hours age) {
        std::ofstream(dir / name) << "mail";
        fs::last_write_time(dir / name, now - age);
    };
    // 25 and 23 hours lie on either side of the one-day limit. Left-over temporary files go as
    // well, while a file not named like a mail stays however old it is.
    old("1000-aaaaaaaaaaaa.eml", std::chrono::hours(25));
    old(".1000-bbbbbbbbbbbb.tmp", std::chrono::hours(25));
    old("2000-cccccccccccc.eml", std::chrono::hours(23));
    old("notes.txt", std::chrono::hours(48));
    std::string error;
    // Sending is what triggers the clearing.
    ASSERT_TRUE(
        MakeOutboxMailer(dir.string(), "a@b.c")->Send(CodeMail("x@y.z", "1", "EN"), &error));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_THAT(names, testing::Contains("2000-cccccccccccc.eml"));
    EXPECT_THAT(names, testing::Contains("notes.txt"));
    EXPECT_THAT(names, testing::Not(testing::Contains("1000-aaaaaaaaaaaa.eml")));
    EXPECT_THAT(names, testing::Not(testing::Contains(".1000-bbbbbbbbbbbb.tmp")));
    // The 23-hour mail and the one just sent.
    EXPECT_EQ(OutboxMails(dir).size(), 2u);
    fs::remove_all(dir);
}

TEST(CodeMail, AQueuedMailHandedOverTwiceIsOneFileInTheOutbox) {
    const fs::path dir = TempDir("outbox");
    Mail mail = CodeMail("x@y.z", "123456", "EN");
    // With a fixed id the second Send lands on the same file, so a mail handed over again after a
    // doubtful first try does not reach the outbox twice.
    mail.id = "1800000000000-0123456789ab";
    auto outbox = MakeOutboxMailer(dir.string(), "ReefLedger <no-reply@reef.test>");
    std::string error;
    ASSERT_TRUE(outbox->Send(mail, &error)) << error;
    ASSERT_TRUE(outbox->Send(mail, &error)) << error;
    const auto mails = OutboxMails(dir);
    ASSERT_EQ(mails.size(), 1u);
    // The id is also the left part of the Message-ID, followed by the sender's domain.
    EXPECT_THAT(mails[0], HasSubstr("\r\nMessage-ID: <" + mail.id + "@reef.test>\r\n"));
    EXPECT_EQ(MailCode(mails[0]), "123456");
    fs::remove_all(dir);
}

// A relay that takes one session and says nothing until released, as a stalled one does;
// then it goes, and later sessions are refused at once.
class StallingRelay {
public:
    StallingRelay() {
        listen_ = ListenOnLoopback(1, &port_);
        thread_ = std::thread([this] {
            const int c = ::accept(listen_, nullptr, nullptr);
            std::unique_lock lock(mutex_);
            // The predicate covers a Release() that came before the wait began, as well as
            // spurious wake-ups.
            released_.wait(lock, [this] { return release_; });
            if (c >= 0) ::close(c);
        });
    }
    ~StallingRelay() { Release(); }
    // May be called more than once: the destructor calls it again after a test already did. The
    // lock is given up before join(), because the thread needs it to leave its wait; holding it
    // would deadlock.
    void Release() {
        {
            std::lock_guard lock(mutex_);
            if (release_) return;
            release_ = true;
        }
        released_.notify_all();
        ::shutdown(listen_, SHUT_RDWR);
        ::close(listen_);
        thread_.join();
    }
    std::string Url() const { return "smtp://127.0.0.1:" + std::to_string(port_); }

private:
    int listen_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::thread thread_;
};

class SmtpServerTest : public ServerTest {};

TEST_P(SmtpServerTest, CodeMailsGoToTheRelayFromAQueueAndAFailedSendIsLogged) {
    // On the heap so that the relay can be taken away in the middle of the test.
    auto relay = std::make_unique<FakeRelay>();
    options_.smtpUrl = relay->Url();
    StartServer();
    ASSERT_EQ(Account().Get("creatRole", LoginJson("smtp@example.com", "old")).code, "200");
    ASSERT_EQ(Account().Get("RequestVerificationCode", CodeJson("smtp@example.com", "EN")).code,
              "200");
    // Requests are answered before their mail is sent, so the queue must be emptied before the
    // relay's message is looked at.
    server_->FlushMail();
    EXPECT_EQ(MailCode(relay->message).size(), 6u);
    relay.reset();  // the session has ended
    // No outbox is made when mail goes by SMTP.
    EXPECT_FALSE(fs::exists(dir_ / "outbox"));
    // With the relay gone the answer is the same as ever, and the failure is logged.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Account().Get("RequestVerificationCode", CodeJson("smtp@example.com", "EN")).code,
              "200");
    server_->FlushMail();
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("code mail not sent: smtp"));
}

// While mail waits, one client fills only its own share of the queue: its requests past the
// share are answered "try later" for existing and unknown addresses alike, never as sent,
// and the owner's request from elsewhere still gets its mail queued.
TEST_P(SmtpServerTest, OneClientCannotFillTheMailQueueForOthers) {
    StallingRelay relay;
    options_.smtpUrl = relay.Url();
    // Raised far above what the test sends, so that the queue's share is the limit that is met.
    options_.limits.clientCodeRequests = 1000;
    options_.limits.accountsPerClientHour = 1000;
    StartServer();
    ASSERT_EQ(Account().Get("creatRole", LoginJson("owner@example.com", "pw")).code, "200");
    Client flood(server_->AccountPort(), "127.0.4.1");
    int sent = 0;
    for (int i = 0; i < 25; ++i) {
        const std::string email = "made" + std::to_string(i) + "@example.com";
        ASSERT_EQ(flood.Get("creatRole", LoginJson(email, "pw")).code, "200");
        const std::string code = flood.Get("RequestVerificationCode", CodeJson(email, "EN")).code;
        if (code == "200")
            ++sent;
        else
            EXPECT_EQ(code, codes::kMailFailed) << i;
    }
    // Of 25 requests 20 are queued and 5 are told to try later.
    EXPECT_EQ(sent, 20);
    // An unknown address gets the same refusal, so a full share does not reveal which accounts
    // exist.
    EXPECT_EQ(flood.Get("RequestVerificationCode", CodeJson("nobody@example.com", "EN")).code,
              codes::kMailFailed);
    EXPECT_EQ(Account().Get("RequestVerificationCode", CodeJson("owner@example.com", "EN")).code,
              "200");
    // Must come before FlushMail(), which would otherwise wait for the stalled session. The
    // remaining sends then fail at once, and their messages are captured to keep them out of the
    // test output.
    relay.Release();
    testing::internal::CaptureStderr();
    server_->FlushMail();
    testing::internal::GetCapturedStderr();
}

INSTANTIATE_TEST_SUITE_P(Sqlite, SmtpServerTest, testing::Values(Backend::Sqlite), BackendName);

}  // namespace
}  // namespace reef::server::test
