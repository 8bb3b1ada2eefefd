// Two servers on one PostgreSQL database, as replicas behind a balancer serve the same
// account at once: the account rules hold across them, and each code mail goes out once.
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "server/refusal_codes.h"
#include "tests/server_fixture.h"

namespace reef::server::test {
namespace {

class ReplicasTest : public testing::Test {
protected:
    void SetUp() override {
        if (sodium_init() < 0) GTEST_FAIL() << "libsodium";
        std::string url;
        if (!pg_.Create(&url)) GTEST_SKIP() << "REEF_TEST_PG_URL is not set: no PostgreSQL";
        for (int i = 0; i < 2; ++i) {
            dirs_[i] = TempDir("replica");
            ServerOptions o;
            o.dataDir = dirs_[i].string();
            o.tlsCert = (CertDir() / "server.pem").string();
            o.tlsKey = (CertDir() / "server.key").string();
            o.accountPort = 0;
            o.logPort = 0;
            o.threads = 16;
            o.clock = &clock_;
            o.dbUrl = url;
            o.mailQueue.pollMs = 50;
            replicas_[i] = std::make_unique<Server>(o);
            std::string error;
            ASSERT_TRUE(replicas_[i]->Start(&error)) << error;
        }
    }
    void TearDown() override {
        for (int i = 0; i < 2; ++i) {
            replicas_[i].reset();
            std::error_code ec;
            fs::remove_all(dirs_[i], ec);
        }
    }
    int Port(int i) { return replicas_[i % 2]->AccountPort(); }

    // Runs `fn(i)` on `n` threads at once.
    template <class Fn>
    static void Together(int n, Fn fn) {
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < n; ++i)
            threads.emplace_back([&, i] {
                ++ready;
                while (ready < n) std::this_thread::yield();
                fn(i);
            });
        for (auto& t : threads) t.join();
    }

    ManualClock clock_{1'800'000'000'000};
    PgSchema pg_;
    fs::path dirs_[2];
    std::unique_ptr<Server> replicas_[2];
};

TEST_F(ReplicasTest, RacingFirstLoginsMakeOneAccountWithOnePassword) {
    constexpr int kRacers = 8;
    std::string codes[kRacers];
    // Each racer from an address of its own, so that the losers' failures block no one.
    auto from = [](int i) { return "127.0.0." + std::to_string(20 + i); };
    Together(kRacers, [&](int i) {
        codes[i] = Client(Port(i), from(i))
                       .Get("creatRole", LoginJson("race@example.com", "pw" + std::to_string(i)))
                       .code;
    });
    int winners = 0;
    for (int i = 0; i < kRacers; ++i) {
        SCOPED_TRACE(i);
        const std::string now =
            Client(Port(i + 1), from(i))
                .Get("creatRole", LoginJson("race@example.com", "pw" + std::to_string(i)))
                .code;
        // A racer was told "200" exactly when its password is the account's.
        EXPECT_EQ(codes[i] == "200", now == "200") << codes[i] << " then " << now;
        winners += now == "200";
    }
    EXPECT_EQ(winners, 1);
}

TEST_F(ReplicasTest, ParallelGuessesOnBothReplicasCannotOutrunTheLoginLimit) {
    ASSERT_EQ(Client(Port(0)).Get("creatRole", LoginJson("burst@example.com", "right")).code,
              "200");
    std::atomic<int> wrong{0}, limited{0};
    Together(24, [&](int i) {
        const std::string code =
            Client(Port(i)).Get("creatRole", LoginJson("burst@example.com", "guess")).code;
        wrong += code == codes::kWrongPassword;
        limited += code == codes::kTooManyLogins;
    });
    // Five free failures for one client, however many servers it reaches.
    EXPECT_LE(wrong.load(), 5);
    EXPECT_GE(wrong.load(), 1);
    EXPECT_EQ(wrong + limited, 24);
}

TEST_F(ReplicasTest, CodeRequestsOnBothReplicasAtOnceMeetOneLimit) {
    ASSERT_EQ(Client(Port(0)).Get("creatRole", LoginJson("codes@example.com", "pw")).code, "200");
    std::atomic<int> given{0}, refused{0};
    // Strangers, each from its own address: the owner's own client is not held by the limit.
    Together(12, [&](int i) {
        const std::string code =
            Client(Port(i), "127.0.6." + std::to_string(i + 1))
                .Get("RequestVerificationCode", CodeJson("codes@example.com", "EN"))
                .code;
        given += code == "200";
        refused += code == codes::kTooManyCodes;
    });
    EXPECT_EQ(given.load(), 5);
    EXPECT_EQ(refused.load(), 7);
}

TEST_F(ReplicasTest, AResetOnOneReplicaEndsTheOldPasswordOnTheOther) {
    ASSERT_EQ(Client(Port(0)).Get("creatRole", LoginJson("reset@example.com", "old")).code, "200");
    ASSERT_EQ(
        Client(Port(0)).Get("RequestVerificationCode", CodeJson("reset@example.com", "EN")).code,
        "200");
    replicas_[0]->FlushMail();
    replicas_[1]->FlushMail();
    std::vector<std::string> mails = OutboxMails(dirs_[0] / "outbox");
    for (const auto& m : OutboxMails(dirs_[1] / "outbox")) mails.push_back(m);
    ASSERT_EQ(mails.size(), 1u);
    const std::string code = MailCode(mails[0]);

    // Old-password logins keep coming to the second replica while the first resets.
    // After the reset the old password is refused as wrong, and once its free failures are
    // spent, as too many logins; any other answer after the reset is a fault.
    std::atomic<bool> resetDone{false}, stop{false};
    std::atomic<int> refusedAfterReset{0};
    std::vector<std::string> otherAnswersAfterReset;
    std::thread logins([&] {
        Client client(Port(1));
        while (!stop) {
            const bool after = resetDone;
            const std::string code =
                client.Get("downloadData", LoginJson("reset@example.com", "old")).code;
            if (!after) continue;
            if (code == codes::kWrongPassword || code == codes::kTooManyLogins)
                ++refusedAfterReset;
            else
                otherAnswersAfterReset.push_back(code);
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(
        Client(Port(0)).Get("modifyPassword", ModifyJson("reset@example.com", code, "new")).code,
        "200");
    resetDone = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    stop = true;
    logins.join();
    EXPECT_THAT(otherAnswersAfterReset, testing::IsEmpty());
    EXPECT_GE(refusedAfterReset.load(), 1);
    // The old password's failures raced the reset: the new password still works on both.
    clock_.Advance(60 * 60 * 1000);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Client(Port(i)).Get("creatRole", LoginJson("reset@example.com", "new")).code,
                  "200");
}

TEST_F(ReplicasTest, ADeleteRacingAnUploadLeavesNoBackupBehind) {
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const std::string who = "gone" + std::to_string(round) + "@example.com";
        ASSERT_EQ(Client(Port(0)).Get("creatRole", LoginJson(who, "pw")).code, "200");
        std::string deleted, uploaded;
        Together(2, [&](int i) {
            if (i == 0)
                deleted = Client(Port(0)).Get("deleteRole", DeleteJson(who, "pw")).code;
            else
                uploaded =
                    Client(Port(1)).Post("saveData", UploadJson(who, "pw", "QkFDS1VQ", "9")).code;
        });
        EXPECT_EQ(deleted, "200");
        // An account made again at the address starts without the old one's backup.
        EXPECT_EQ(Client(Port(1)).Get("creatRole", LoginJson(who, "pw2")).data, "0");
        EXPECT_EQ(Client(Port(0)).Get("downloadData", LoginJson(who, "pw2")).code,
                  codes::kNoBackup);
    }
}

TEST_F(ReplicasTest, EachQueuedMailIsSentOnceByOneOfTheReplicas) {
    constexpr int kMails = 12;
    for (int i = 0; i < kMails; ++i) {
        const std::string who = "m" + std::to_string(i) + "@example.com";
        ASSERT_EQ(Client(Port(i)).Get("creatRole", LoginJson(who, "pw")).code, "200");
        ASSERT_EQ(Client(Port(i + 1)).Get("RequestVerificationCode", CodeJson(who, "EN")).code,
                  "200");
    }
    replicas_[0]->FlushMail();
    replicas_[1]->FlushMail();
    std::multiset<std::string> to;
    for (int i = 0; i < 2; ++i)
        for (const auto& m : OutboxMails(dirs_[i] / "outbox")) {
            auto at = m.find("\r\nTo: ");
            to.insert(m.substr(at + 6, m.find("\r\n", at + 6) - at - 6));
        }
    EXPECT_EQ(to.size(), static_cast<std::size_t>(kMails));
    EXPECT_EQ(std::set<std::string>(to.begin(), to.end()).size(), static_cast<std::size_t>(kMails));
}

}  // namespace
}  // namespace reef::server::test
