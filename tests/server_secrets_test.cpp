// Password hashes: the encoded form that libsodium writes and reads, the hashes made
// before, and the worker processes that make and check them.
#include <gmock/gmock.h>
#include <signal.h>
#include <sodium.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>
#include <thread>

#include "server/secrets.h"
#include "tests/process_state.h"

namespace reef::server {
namespace {

constexpr auto kRight = PasswordHasher::Verdict::Right;
constexpr auto kWrong = PasswordHasher::Verdict::Wrong;
constexpr auto kFailed = PasswordHasher::Verdict::Failed;

TEST(PasswordHasher, ReadsAndWritesTheHashesLibsodiumMakes) {
    ASSERT_GE(sodium_init(), 0);
    PasswordHasher hasher(2);
    // A hash as accounts made before this hasher have it.
    char old[crypto_pwhash_STRBYTES];
    ASSERT_EQ(crypto_pwhash_str_alg(old, "coral reef", 10, 2, 19u * 1024u * 1024u,
                                    crypto_pwhash_ALG_ARGON2ID13),
              0);
    EXPECT_EQ(hasher.Verify(old, "coral reef"), kRight);
    EXPECT_EQ(hasher.Verify(old, "coral reeF"), kWrong);

    const std::string made = hasher.Hash("tang\"é中");
    EXPECT_THAT(made, testing::StartsWith("$argon2id$v=19$m=19456,t=2,p=1$"));
    EXPECT_EQ(crypto_pwhash_str_verify(made.c_str(), "tang\"é中", std::strlen("tang\"é中")), 0);
    EXPECT_NE(crypto_pwhash_str_verify(made.c_str(), "tang", 4), 0);
    EXPECT_EQ(hasher.Verify(made, "tang\"é中"), kRight);
    // Two hashes of one password differ by their salt.
    EXPECT_NE(hasher.Hash("tang\"é中"), made);
}

TEST(PasswordHasher, MalformedHashesNeverVerify) {
    PasswordHasher hasher(1);
    const std::string good = hasher.Hash("pw");
    const std::vector<std::string> bad = {
        "",
        "pw",
        "$argon2i$" + good.substr(10),
        good.substr(0, good.size() - 10),
        "$argon2id$v=16$m=19456,t=2,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaA",
        "$argon2id$v=19$m=4294967295,t=2,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaA",
        "$argon2id$v=19$m=19456,t=0,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaA",
        "$argon2id$v=19$m=19456,t=2,p=1$!!!$aGFzaGhhc2hoYXNoaGFzaA",
    };
    for (const auto& h : bad) {
        SCOPED_TRACE(h);
        EXPECT_EQ(hasher.Verify(h, "pw"), kWrong);
    }
    EXPECT_EQ(hasher.Verify(good, "pw"), kRight);
}

TEST(PasswordHasher, VerifiesTheHashesOfTheEarlierHasher) {
    // Made by the hasher on libargon2 that this one replaces: same parameters, its own salt.
    const std::string earlier =
        "$argon2id$v=19$m=19456,t=2,p=1$AxQlNkdYaXqLnK2+z+DxAg$"
        "a1+4EVWpVtC5fLyOYV9TWtOmh2Bqs0YNUu7feIRylsE";
    PasswordHasher hasher(1);
    EXPECT_EQ(hasher.Verify(earlier, "old pw 旧"), kRight);
    EXPECT_EQ(hasher.Verify(earlier, "old pw"), kWrong);
}

bool IsReaped(int pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

TEST(PasswordHasher, AWorkerThatDiesIsReplaced) {
    PasswordHasher hasher(1);
    const std::string made = hasher.Hash("pw");
    // Killed while idle: the next request goes to its replacement.
    const int idle = hasher.WorkerIds().at(0);
    ::kill(idle, SIGKILL);
    ASSERT_TRUE(reef::test::WaitForState(idle, 'Z'));
    EXPECT_EQ(hasher.Verify(made, "pw"), kRight);
    EXPECT_NE(hasher.WorkerIds().at(0), idle);
    EXPECT_TRUE(IsReaped(idle));

    // Killed in the middle of a check (of 64 passes over 128 MiB, several seconds, so that
    // the kill lands inside it on a loaded machine too): that check fails, never accepts; the
    // next one is made by the replacement.
    const std::string slow =
        "$argon2id$v=19$m=131072,t=64,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaA";
    // Idle first (blocked on its socket), so that running means it has the request.
    const int busy = hasher.WorkerIds().at(0);
    ASSERT_TRUE(reef::test::WaitForState(busy, 'S'));
    auto check = std::async(std::launch::async, [&] { return hasher.Verify(slow, "pw"); });
    ASSERT_TRUE(reef::test::WaitForState(busy, 'R'));
    ::kill(busy, SIGKILL);
    EXPECT_EQ(check.get(), kFailed);
    EXPECT_TRUE(IsReaped(busy));
    EXPECT_EQ(hasher.Verify(made, "pw"), kRight);
    EXPECT_EQ(hasher.Verify(made, "px"), kWrong);
    EXPECT_THAT(hasher.Hash("new pw"), testing::StartsWith("$argon2id$v=19$m=19456,t=2,p=1$"));
}

TEST(PasswordHasher, WorkersHoldOnlyTheirSocketAndEndWithTheHasher) {
    // A file the server has open is not open in its workers.
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::vector<int> ids;
    {
        PasswordHasher hasher(3);
        ids = hasher.WorkerIds();
        ASSERT_EQ(ids.size(), 3u);
        for (int id : ids) {
            SCOPED_TRACE(id);
            std::vector<std::string> fds;
            const std::filesystem::path dir = "/proc/" + std::to_string(id) + "/fd";
            for (const auto& entry : std::filesystem::directory_iterator(dir))
                if (std::stoi(entry.path().filename()) > 2)
                    fds.push_back(std::filesystem::read_symlink(entry.path()).string());
            EXPECT_THAT(fds, testing::ElementsAre(testing::StartsWith("socket:")));
        }
    }
    std::fclose(file);
    for (int id : ids) EXPECT_TRUE(IsReaped(id)) << id;
}

}  // namespace
}  // namespace reef::server
