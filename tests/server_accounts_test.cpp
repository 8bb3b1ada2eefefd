// The account server's six requests over TLS on loopback, on SQLite and on PostgreSQL.
#include <gmock/gmock.h>

#include <signal.h>

#include <atomic>
#include <future>
#include <thread>

#include "server/refusal_codes.h"
#include "server/store.h"
#include "tests/process_state.h"
#include "tests/server_fixture.h"

namespace reef::server::test {
namespace {

using testing::HasSubstr;

class AccountsTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        if (IsSkipped()) return;
        StartServer();
    }

    Answer Login(const std::string& email, const std::string& pw) {
        return Account().Get("creatRole", LoginJson(email, pw));
    }
    Answer Upload(const std::string& email, const std::string& pw, const std::string& blob,
                  const std::string& saveTime = "638700000000000000") {
        return Account().Post("saveData", UploadJson(email, pw, blob, saveTime));
    }
    Answer Download(const std::string& email, const std::string& pw) {
        return Account().Get("downloadData", LoginJson(email, pw));
    }
    Answer Delete(const std::string& email, const std::string& pw) {
        return Account().Get("deleteRole", DeleteJson(email, pw));
    }
    Answer AskCode(const std::string& email, const std::string& lang = "EN") {
        return Account().Get("RequestVerificationCode", CodeJson(email, lang));
    }
    Answer Reset(const std::string& email, const std::string& code, const std::string& pw) {
        return Account().Get("modifyPassword", ModifyJson(email, code, pw));
    }
    // Asks for a code and reads it from the newest mail.
    std::string CodeFor(const std::string& email, const std::string& lang = "EN") {
        EXPECT_EQ(AskCode(email, lang).code, "200");
        auto mails = Mails();
        return mails.empty() ? "" : MailCode(mails.back());
    }
};

TEST_P(AccountsTest, LoginCreatesTheAccountAndThenChecksItsPassword) {
    Answer first = Login("reef@example.com", "coral");
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body, R"({"code":"200","data":"0"})");
    EXPECT_EQ(Login("reef@example.com", "coral").code, "200");
    EXPECT_EQ(Login("reef@example.com", "Coral").code, codes::kWrongPassword);
    // The reset form sends the address as typed: it names the same account.
    EXPECT_EQ(Login("Reef@Example.COM", "coral").code, "200");
}

TEST_P(AccountsTest, PasswordsWithQuotesEscapesAndQuerySignsArriveIntact) {
    const std::string pw = "a\"b\\c #&%+ d=?/é中";
    ASSERT_EQ(Login("odd@example.com", pw).code, "200");
    EXPECT_EQ(Upload("odd@example.com", pw, "QUJD").code, "200");
    EXPECT_EQ(Download("odd@example.com", pw).data, "QUJD");
    EXPECT_EQ(Login("odd@example.com", "a\"b\\c #&%+ d=?/").code, codes::kWrongPassword);
}

TEST_P(AccountsTest, BackupRoundTripReturnsTheLatestBlobUnchanged) {
    ASSERT_EQ(Login("fish@example.com", "pw").code, "200");
    EXPECT_EQ(Download("fish@example.com", "pw").code, codes::kNoBackup);

    Answer up = Upload("fish@example.com", "pw", "eyJhIjoxfQ==", "638712345678901234");
    EXPECT_EQ(up.code, "200");
    EXPECT_EQ(up.data, "638712345678901234");
    EXPECT_EQ(Login("fish@example.com", "pw").data, "638712345678901234");

    const std::string blob(1 << 20, 'Q');
    ASSERT_EQ(Upload("fish@example.com", "pw", blob + "+/=", "638712345678909999").code, "200");
    Answer down = Download("fish@example.com", "pw");
    EXPECT_EQ(down.code, "200");
    EXPECT_EQ(down.data, blob + "+/=");
    EXPECT_EQ(Login("fish@example.com", "pw").data, "638712345678909999");
}

TEST_P(AccountsTest, WrongPasswordsAndUnknownAccountsAreRefusedOnEveryRequest) {
    ASSERT_EQ(Login("owner@example.com", "right").code, "200");
    ASSERT_EQ(Upload("owner@example.com", "right", "QUJD").code, "200");
    for (const std::string email : {"owner@example.com", "nobody@example.com"}) {
        SCOPED_TRACE(email);
        EXPECT_EQ(Upload(email, "wrong", "WFla").code, codes::kWrongPassword);
        EXPECT_EQ(Download(email, "wrong").code, codes::kWrongPassword);
        EXPECT_EQ(Delete(email, "wrong").code, codes::kWrongPassword);
    }
    // Nothing changed: the backup is the first one and the account is still there.
    EXPECT_EQ(Download("owner@example.com", "right").data, "QUJD");
}

TEST_P(AccountsTest, DeletingRemovesTheAccountAndItsBackup) {
    ASSERT_EQ(Login("gone@example.com", "pw").code, "200");
    ASSERT_EQ(Upload("gone@example.com", "pw", "QUJD").code, "200");
    Answer del = Delete("gone@example.com", "pw");
    EXPECT_EQ(del.body, R"({"code":"200","data":""})");
    EXPECT_EQ(Download("gone@example.com", "pw").code, codes::kWrongPassword);
    // Logging in again makes a new, empty account with whatever password is sent.
    EXPECT_EQ(Login("gone@example.com", "new").body, R"({"code":"200","data":"0"})");
    EXPECT_EQ(Download("gone@example.com", "new").code, codes::kNoBackup);
}

TEST_P(AccountsTest, FailedLoginsSlowDownWithoutLockingTheOwnerOut) {
    ASSERT_EQ(Login("slow@example.com", "right").code, "200");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Login("slow@example.com", "guess").code, codes::kWrongPassword);
    // Blocked now, even for the right password and for the other requests.
    EXPECT_EQ(Login("slow@example.com", "right").code, codes::kTooManyLogins);
    EXPECT_EQ(Download("slow@example.com", "right").code, codes::kTooManyLogins);
    clock_.Advance(61 * 1000);
    // One more wrong try doubles the wait.
    EXPECT_EQ(Login("slow@example.com", "guess").code, codes::kWrongPassword);
    clock_.Advance(61 * 1000);
    EXPECT_EQ(Login("slow@example.com", "right").code, codes::kTooManyLogins);
    clock_.Advance(60 * 1000);
    EXPECT_EQ(Login("slow@example.com", "right").code, "200");
    // A success clears the count: five more tries are free again.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Login("slow@example.com", "guess").code, codes::kWrongPassword);
    EXPECT_EQ(Login("slow@example.com", "right").code, "200");
    // The wait never grows past 15 minutes.
    for (int i = 0; i < 12; ++i) {
        Login("slow@example.com", "guess");
        clock_.Advance(16 * 60 * 1000);
    }
    EXPECT_EQ(Login("slow@example.com", "right").code, "200");
}

TEST_P(AccountsTest, ParallelGuessesCannotOutrunTheLoginLimit) {
    ASSERT_EQ(Login("burst@example.com", "right").code, "200");
    std::atomic<int> wrong{0}, limited{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 16; ++i) {
        threads.emplace_back([&] {
            Client client(server_->AccountPort());
            std::string code =
                client.Get("creatRole", LoginJson("burst@example.com", "guess")).code;
            if (code == codes::kWrongPassword) ++wrong;
            if (code == codes::kTooManyLogins) ++limited;
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_LE(wrong.load(), 5);
    EXPECT_EQ(wrong + limited, 16);
    clock_.Advance(60 * 60 * 1000);
    EXPECT_EQ(Login("burst@example.com", "right").code, "200");
}

TEST_P(AccountsTest, AGuessWaitsWhileTheLastFreeOneIsCheckedOnAnotherServer) {
    ASSERT_EQ(Login("turn@example.com", "right").code, "200");
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(Login("turn@example.com", "guess").code, codes::kWrongPassword);
    // Another server on the same database has counted the fifth guess and is checking it:
    // its block comes only when that check fails.
    std::string error;
    auto other = OpenStore(
        options_.dbUrl.empty() ? "sqlite:" + (dir_ / "server.sqlite").string() : options_.dbUrl,
        &error);
    ASSERT_TRUE(other) << error;
    other->AddLoginFailure("turn@example.com", "127.0.0.1", kStart, 0, false);
    EXPECT_EQ(Login("turn@example.com", "guess").code, codes::kTooManyLogins);
    EXPECT_EQ(Login("turn@example.com", "right").code, codes::kTooManyLogins);
}

TEST_P(AccountsTest, AStrangersWrongPasswordsDoNotLockTheOwnerOut) {
    ASSERT_EQ(Login("owned@example.com", "right").code, "200");
    Client stranger(server_->AccountPort(), "127.0.0.2");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(stranger.Get("downloadData", LoginJson("owned@example.com", "guess")).code,
                  codes::kWrongPassword);
    // The stranger's address is blocked for this account, even with the right password...
    EXPECT_EQ(stranger.Get("downloadData", LoginJson("owned@example.com", "right")).code,
              codes::kTooManyLogins);
    // ...and the owner's is not.
    EXPECT_EQ(Download("owned@example.com", "right").code, codes::kNoBackup);
    EXPECT_EQ(Login("owned@example.com", "right").code, "200");
}

TEST_P(AccountsTest, UnknownAddressesAnswerWrongPasswordsAsAccountsDo) {
    ASSERT_EQ(Login("real@example.com", "pw").code, "200");
    const std::vector<std::string> expected = {"302", "302", "302", "302", "302", "303", "303"};
    for (const std::string email : {"real@example.com", "ghost@example.com"}) {
        SCOPED_TRACE(email);
        std::vector<std::string> got;
        for (std::size_t i = 0; i < expected.size(); ++i)
            got.push_back(Download(email, "guess").code);
        EXPECT_EQ(got, expected);
    }
}

TEST_P(AccountsTest, APasswordResetClearsTheFailedLoginsAndTheBlock) {
    ASSERT_EQ(Login("locked@example.com", "old").code, "200");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Login("locked@example.com", "guess").code, codes::kWrongPassword);
    ASSERT_EQ(Login("locked@example.com", "old").code, codes::kTooManyLogins);
    const std::string code = CodeFor("locked@example.com");
    ASSERT_EQ(Reset("locked@example.com", code, "new").code, "200");
    // No wait after the reset, and the count starts again from nothing: one wrong try
    // does not block.
    EXPECT_EQ(Login("locked@example.com", "new").code, "200");
    EXPECT_EQ(Login("locked@example.com", "guess").code, codes::kWrongPassword);
    EXPECT_EQ(Login("locked@example.com", "new").code, "200");
}

TEST_P(AccountsTest, ADeletedAccountsCodeCannotResetTheNextAccountOfItsAddress) {
    ASSERT_EQ(Login("reuse@example.com", "first").code, "200");
    const std::string code = CodeFor("reuse@example.com");
    ASSERT_EQ(code.size(), 6u);
    ASSERT_EQ(Delete("reuse@example.com", "first").code, "200");
    ASSERT_EQ(Login("reuse@example.com", "second").body, R"({"code":"200","data":"0"})");
    EXPECT_EQ(Reset("reuse@example.com", code, "stolen").code, codes::kBadCode);
    EXPECT_EQ(Login("reuse@example.com", "stolen").code, codes::kWrongPassword);
    EXPECT_EQ(Login("reuse@example.com", "second").code, "200");
}

TEST_P(AccountsTest, BackupsKeepEveryCharacterIncludingNul) {
    ASSERT_EQ(Login("bytes@example.com", "pw").code, "200");
    std::string blob = "before";
    blob += '\0';
    blob += "after";
    // Every code point up to U+00FF, and some beyond, in UTF-8.
    for (unsigned cp = 0; cp < 0x100; ++cp) {
        if (cp < 0x80) {
            blob += static_cast<char>(cp);
        } else {
            blob += static_cast<char>(0xC0 | (cp >> 6));
            blob += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    blob += "中\xF0\x9F\x90\xA0";
    ASSERT_EQ(Upload("bytes@example.com", "pw", blob).code, "200");
    Answer down = Download("bytes@example.com", "pw");
    auto reply = ReadStringFields(down.body, {"code", "data"});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->at("code"), "200");
    EXPECT_EQ(reply->at("data"), blob);
}

TEST_P(AccountsTest, PasswordResetByMailedCode) {
    ASSERT_EQ(Login("forgot@example.com", "old").code, "200");
    // The reset form sends the code request with the address as typed.
    const std::string code = CodeFor("Forgot@Example.com");
    ASSERT_EQ(code.size(), 6u);
    auto mails = Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_THAT(mails[0], HasSubstr("To: forgot@example.com\r\n"));
    EXPECT_THAT(MailBody(mails[0]), HasSubstr("verification code is: " + code));

    EXPECT_EQ(Reset("forgot@example.com", code == "000000" ? "000001" : "000000", "new").code,
              codes::kBadCode);
    EXPECT_EQ(Reset("forgot@example.com", code, "new").body, R"({"code":"200","data":""})");
    EXPECT_EQ(Login("forgot@example.com", "old").code, codes::kWrongPassword);
    EXPECT_EQ(Login("forgot@example.com", "new").code, "200");
    // A code is good for one reset only.
    EXPECT_EQ(Reset("forgot@example.com", code, "third").code, codes::kBadCode);
    EXPECT_EQ(Login("forgot@example.com", "new").code, "200");
}

TEST_P(AccountsTest, CodeMailSpeaksTheLanguageOfTheRequest) {
    ASSERT_EQ(Login("cn@example.com", "pw").code, "200");
    const std::string code = CodeFor("cn@example.com", "CN");
    auto mails = Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_THAT(MailBody(mails[0]), HasSubstr("验证码是：" + code));
}

TEST_P(AccountsTest, CodesExpireAfterFifteenMinutes) {
    ASSERT_EQ(Login("late@example.com", "old").code, "200");
    const std::string code = CodeFor("late@example.com");
    clock_.Advance(15 * 60 * 1000);
    EXPECT_EQ(Reset("late@example.com", code, "new").code, codes::kBadCode);
    EXPECT_EQ(Login("late@example.com", "old").code, "200");
}

TEST_P(AccountsTest, FiveWrongGuessesUseTheCodeUp) {
    ASSERT_EQ(Login("guess@example.com", "old").code, "200");
    const std::string code = CodeFor("guess@example.com");
    const std::string wrong = code == "123456" ? "654321" : "123456";
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Reset("guess@example.com", wrong, "new").code, codes::kBadCode);
    EXPECT_EQ(Reset("guess@example.com", code, "new").code, codes::kBadCode);
    // A new code replaces the spent one.
    const std::string next = CodeFor("guess@example.com");
    EXPECT_EQ(Reset("guess@example.com", code == next ? "x" : code, "new").code, codes::kBadCode);
    EXPECT_EQ(Reset("guess@example.com", next, "new").code, "200");
}

TEST_P(AccountsTest, CodeRequestsAnswerAlikeWithOrWithoutAnAccount) {
    ASSERT_EQ(Login("known@example.com", "pw").code, "200");
    int from = 1;
    for (const std::string email : {"known@example.com", "unknown@example.com"}) {
        SCOPED_TRACE(email);
        Client stranger(server_->AccountPort(), "127.0.3." + std::to_string(from++));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(stranger.Get("RequestVerificationCode", CodeJson(email, "EN")).body,
                      R"({"code":"200","data":""})");
        EXPECT_EQ(stranger.Get("RequestVerificationCode", CodeJson(email, "EN")).code,
                  codes::kTooManyCodes);
    }
    // Only the account's owner got mail.
    EXPECT_EQ(Mails().size(), 5u);
    EXPECT_EQ(Reset("unknown@example.com", "000000", "pw").code, codes::kBadCode);
}

// A stranger who asks for codes for the owner's address neither ends the code mailed to the
// owner nor uses up the owner's requests: the owner's client, which has logged in before, is
// held only by its own limit.
TEST_P(AccountsTest, AStrangersCodeRequestsNeitherEndNorBlockTheOwnersReset) {
    ASSERT_EQ(Login("owner@example.com", "old").code, "200");
    const std::string mailed = CodeFor("owner@example.com");
    Client stranger(server_->AccountPort(), "127.0.3.9");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(stranger.Get("RequestVerificationCode", CodeJson("owner@example.com", "EN")).code,
                  "200");
    EXPECT_EQ(stranger.Get("RequestVerificationCode", CodeJson("owner@example.com", "EN")).code,
              codes::kTooManyCodes);
    EXPECT_EQ(Mails().size(), 6u);
    // The code mailed before the stranger's five still works, once.
    EXPECT_EQ(Reset("owner@example.com", mailed, "new").code, "200");
    EXPECT_EQ(Reset("owner@example.com", mailed, "newer").code, codes::kBadCode);
    // The owner's client asks again although the address's requests are used up.
    const std::string asked = CodeFor("owner@example.com");
    EXPECT_EQ(Mails().size(), 7u);
    EXPECT_EQ(Reset("owner@example.com", asked, "newer").code, "200");
    EXPECT_EQ(Login("owner@example.com", "newer").code, "200");
}

struct BadInput {
    const char* name;
    const char* command;
    std::string json;
    const char* code;
};

TEST_P(AccountsTest, MalformedRequestsGetAClearRefusal) {
    ASSERT_EQ(Login("form@example.com", "pw").code, "200");
    const std::string longPw(1025, 'p');
    const std::vector<BadInput> cases = {
        {"not json", "creatRole", "email=form@example.com", codes::kBadRequest},
        {"empty", "creatRole", "", codes::kBadRequest},
        {"array", "creatRole", R"(["form@example.com","pw"])", codes::kBadRequest},
        {"trailing junk", "creatRole", LoginJson("form@example.com", "pw") + "}",
         codes::kBadRequest},
        {"no password", "creatRole", R"({"email":"form@example.com"})", codes::kBadRequest},
        {"number password", "creatRole", R"({"email":"form@example.com","passWord":5})",
         codes::kBadRequest},
        {"bad address", "creatRole", LoginJson("form.example.com", "pw"), codes::kBadEmail},
        {"two at signs", "creatRole", LoginJson("a@b@example.com", "pw"), codes::kBadEmail},
        {"header break", "RequestVerificationCode", CodeJson("a@example.com\r\nBcc: x@y.z", "EN"),
         codes::kBadEmail},
        {"long address", "creatRole", LoginJson(std::string(250, 'a') + "@b.co", "pw"),
         codes::kBadEmail},
        {"empty password", "creatRole", LoginJson("new@example.com", ""), codes::kBadPassword},
        {"long password", "creatRole", LoginJson("new@example.com", longPw), codes::kBadPassword},
        {"no code", "modifyPassword", LoginJson("form@example.com", "pw"), codes::kBadRequest},
        {"empty new password", "modifyPassword", ModifyJson("form@example.com", "123456", ""),
         codes::kBadPassword},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Answer a = Account().Get(c.command, c.json);
        EXPECT_EQ(a.status, 200);
        EXPECT_EQ(a.code, c.code);
    }
    // None of these made an account.
    EXPECT_EQ(Download("new@example.com", "pw").code, codes::kWrongPassword);
}

TEST_P(AccountsTest, MalformedUploadsStoreNothing) {
    ASSERT_EQ(Login("up@example.com", "pw").code, "200");
    const std::vector<std::pair<std::string, const char*>> cases = {
        {"{", codes::kBadRequest},
        {UploadJson("up@example.com", "pw", "QUJD", "soon"), codes::kBadRequest},
        {UploadJson("up@example.com", "pw", "QUJD", ""), codes::kBadRequest},
        {UploadJson("up@example.com", "pw", "QUJD", "99999999999999999999"), codes::kBadRequest},
        {R"({"email":"up@example.com","passWord":"pw","saveTime":"1"})", codes::kBadRequest},
    };
    for (const auto& [body, code] : cases) {
        SCOPED_TRACE(body);
        EXPECT_EQ(Account().Post("saveData", body).code, code);
    }
    EXPECT_EQ(Download("up@example.com", "pw").code, codes::kNoBackup);
}

TEST_P(AccountsTest, UnknownPathsAndMethodsAreNotFound) {
    EXPECT_EQ(Account().GetRaw("/nothing?x").status, 404);
    EXPECT_EQ(Account().Post("creatRole", LoginJson("a@b.co", "pw")).status, 404);
    EXPECT_EQ(Account().Get("saveData", LoginJson("a@b.co", "pw")).status, 404);
}

INSTANTIATE_TEST_SUITE_P(Backends, AccountsTest,
                         testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

// Limits set for one test: a small backup limit so the test stays light, a low limit of
// failed logins per address.
class AccountLimitsTest : public ServerTest {};

TEST_P(AccountLimitsTest, OversizedBackupsAndQueriesAreRefusedWithoutHarm) {
    options_.limits.maxBackup = 4096;
    StartServer();
    ASSERT_EQ(Account().Get("creatRole", LoginJson("big@example.com", "pw")).code, "200");
    const std::string justRight(4096, 'A');
    EXPECT_EQ(Account().Post("saveData", UploadJson("big@example.com", "pw", justRight, "1")).code,
              "200");
    EXPECT_EQ(
        Account().Post("saveData", UploadJson("big@example.com", "pw", justRight + "A", "2")).code,
        codes::kBackupTooLarge);
    // A body far past the limit is cut off at the HTTP level.
    Answer huge = Account().Post(
        "saveData", UploadJson("big@example.com", "pw", std::string(1 << 20, 'A'), "3"));
    EXPECT_EQ(huge.status, 413);
    // So is a request line past 8 KiB.
    EXPECT_EQ(
        Account().Get("creatRole", LoginJson("big@example.com", std::string(9000, 'p'))).status,
        414);
    // The server still answers, and the stored backup is the good one.
    Answer down = Account().Get("downloadData", LoginJson("big@example.com", "pw"));
    EXPECT_EQ(down.data, justRight);
}

// Guesses from many addresses slow the address for strangers only: the owner, who logged in
// from their own address before, goes on logging in and backing up, and one guess more at the
// end of each block keeps only the strangers out.
TEST_P(AccountLimitsTest, GuessesFromManyAddressesNeverLockTheOwnerOut) {
    StartServer();
    ASSERT_EQ(Account().Get("creatRole", LoginJson("wide@example.com", "right")).code, "200");
    auto guessFrom = [&](int address) {
        Client other(server_->AccountPort(), "127.0.1." + std::to_string(10 + address));
        return other.Get("downloadData", LoginJson("wide@example.com", "guess")).code;
    };
    // 50 guesses from 12 addresses.
    for (int i = 0; i < 50; ++i) guessFrom(i % 12);
    Client stranger(server_->AccountPort(), "127.0.2.1");
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(stranger.Get("creatRole", LoginJson("wide@example.com", "right")).code,
                  codes::kTooManyLogins);
        EXPECT_EQ(Account().Get("creatRole", LoginJson("wide@example.com", "right")).code, "200");
        EXPECT_EQ(
            Account().Post("saveData", UploadJson("wide@example.com", "right", "blob", "1")).code,
            "200");
        clock_.Advance(16 * 60 * 1000);
        EXPECT_EQ(guessFrom(12 + round), codes::kWrongPassword);
    }
    // A guesser is slowed at its own address, known or not.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Account().Get("creatRole", LoginJson("wide@example.com", "guess")).code,
                  codes::kWrongPassword);
    EXPECT_EQ(Account().Get("creatRole", LoginJson("wide@example.com", "right")).code,
              codes::kTooManyLogins);
}

// One client makes a bounded number of accounts an hour; past it, a wrong password for an
// existing account answers as an unknown address does. A backup flood of one account is
// bounded in count and in bytes. Other clients and accounts go on.
TEST_P(AccountLimitsTest, AccountsAndBackupsAreBoundedPerClientAndAccount) {
    options_.limits.accountsPerClientHour = 3;
    options_.limits.backupsPerHour = 4;
    options_.limits.backupBytesPerDay = 10'000;
    StartServer();
    Client flood(server_->AccountPort(), "127.0.5.1");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(
            flood.Get("creatRole", LoginJson("n" + std::to_string(i) + "@example.com", "pw")).code,
            "200");
    ASSERT_EQ(Account().Get("creatRole", LoginJson("old@example.com", "pw")).code, "200");
    EXPECT_EQ(flood.Get("creatRole", LoginJson("new@example.com", "pw")).body,
              R"({"code":"360","data":""})");
    EXPECT_EQ(flood.Get("creatRole", LoginJson("old@example.com", "guess")).body,
              R"({"code":"360","data":""})");
    EXPECT_EQ(flood.Get("creatRole", LoginJson("old@example.com", "pw")).code, "200");
    EXPECT_EQ(Account().Get("creatRole", LoginJson("new@example.com", "pw")).code, "200");
    clock_.Advance(20 * 60 * 1000 + 1);  // one more account in a third of an hour
    EXPECT_EQ(flood.Get("creatRole", LoginJson("later@example.com", "pw")).code, "200");

    auto upload = [&](const std::string& email, std::size_t bytes) {
        return Account()
            .Post("saveData", UploadJson(email, "pw", std::string(bytes, 'A'), "1"))
            .code;
    };
    for (int i = 0; i < 4; ++i) EXPECT_EQ(upload("old@example.com", 10), "200");
    EXPECT_EQ(upload("old@example.com", 10), codes::kTooManyBackups);
    EXPECT_EQ(upload("new@example.com", 6'000), "200");
    EXPECT_EQ(upload("new@example.com", 6'000), codes::kTooManyBackups);
    // The refused backup stored nothing: the account's backup is the first one.
    EXPECT_EQ(Account().Get("downloadData", LoginJson("new@example.com", "pw")).data.size(),
              6'000u);
}

// The owner's correct login clears the failures counted against the account from every
// address, so strangers' guesses do not add up across the owner's logins.
TEST_P(AccountLimitsTest, TheOwnersLoginClearsTheFailuresOfEveryAddress) {
    options_.limits.addressFreeLogins = 6;
    StartServer();
    ASSERT_EQ(Account().Get("creatRole", LoginJson("kept@example.com", "right")).code, "200");
    for (int i = 0; i < 5; ++i) {
        Client other(server_->AccountPort(), "127.0.2." + std::to_string(10 + i));
        EXPECT_EQ(other.Get("downloadData", LoginJson("kept@example.com", "guess")).code,
                  codes::kWrongPassword);
    }
    ASSERT_EQ(Account().Get("creatRole", LoginJson("kept@example.com", "right")).code, "200");
    Client late(server_->AccountPort(), "127.0.2.20");
    EXPECT_EQ(late.Get("downloadData", LoginJson("kept@example.com", "guess")).code,
              codes::kWrongPassword);
    EXPECT_EQ(Account().Get("creatRole", LoginJson("kept@example.com", "right")).code, "200");
}

// A login whose hash worker dies in the middle of the check gets the server's failure, never
// an answer on the password; the next login is checked by the worker's replacement.
TEST_P(AccountLimitsTest, ALoginWhoseHashWorkerDiesIsAServerFailure) {
    options_.hashConcurrency = 1;
    StartServer();
    // A hash that takes a good part of a second to check (6 passes over 64 MiB), so that the
    // check is surely under way when its worker is killed.
    char slow[crypto_pwhash_STRBYTES];
    ASSERT_EQ(crypto_pwhash_str_alg(slow, "pw", 2, 6, std::size_t{64} << 20,
                                    crypto_pwhash_ALG_ARGON2ID13),
              0);
    std::string error;
    auto store = OpenStore(
        options_.dbUrl.empty() ? "sqlite:" + (dir_ / "server.sqlite").string() : options_.dbUrl,
        &error);
    ASSERT_TRUE(store) << error;
    ASSERT_TRUE(store->CreateAccount("slow@example.com", slow, kStart));
    const std::vector<int> workers = reef::test::ChildrenNamed("reef-hash");
    ASSERT_EQ(workers.size(), 1u);
    // Idle first (blocked on its socket), so that running means it has the request.
    ASSERT_TRUE(reef::test::WaitForState(workers[0], 'S'));
    auto login = std::async(std::launch::async, [&] {
        return Client(server_->AccountPort()).Get("creatRole", LoginJson("slow@example.com", "pw"));
    });
    ASSERT_TRUE(reef::test::WaitForState(workers[0], 'R'));
    ::kill(workers[0], SIGKILL);
    EXPECT_EQ(login.get().body, R"({"code":"106","data":""})");
    EXPECT_EQ(Account().Get("creatRole", LoginJson("slow@example.com", "pw")).code, "200");
    EXPECT_EQ(Account().Get("creatRole", LoginJson("slow@example.com", "px")).code,
              codes::kWrongPassword);
}

INSTANTIATE_TEST_SUITE_P(Backends, AccountLimitsTest,
                         testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
}  // namespace reef::server::test
