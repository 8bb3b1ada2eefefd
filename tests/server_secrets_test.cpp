// Password hashes: the encoded form that libsodium writes and reads, and the reuse of
// hash memory.
#include <gmock/gmock.h>
#include <sodium.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "server/secrets.h"

namespace reef::server {
namespace {

TEST(PasswordHasher, ReadsAndWritesTheHashesLibsodiumMakes) {
    ASSERT_GE(sodium_init(), 0);
    PasswordHasher hasher(2);
    // A hash as accounts made before this hasher have it.
    char old[crypto_pwhash_STRBYTES];
    ASSERT_EQ(crypto_pwhash_str_alg(old, "coral reef", 10, 2, 19u * 1024u * 1024u,
                                    crypto_pwhash_ALG_ARGON2ID13),
              0);
    EXPECT_TRUE(hasher.Verify(old, "coral reef"));
    EXPECT_FALSE(hasher.Verify(old, "coral reeF"));

    const std::string made = hasher.Hash("tang\"é中");
    EXPECT_THAT(made, testing::StartsWith("$argon2id$v=19$m=19456,t=2,p=1$"));
    EXPECT_EQ(crypto_pwhash_str_verify(made.c_str(), "tang\"é中", std::strlen("tang\"é中")), 0);
    EXPECT_NE(crypto_pwhash_str_verify(made.c_str(), "tang", 4), 0);
    EXPECT_TRUE(hasher.Verify(made, "tang\"é中"));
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
        EXPECT_FALSE(hasher.Verify(h, "pw"));
    }
    EXPECT_TRUE(hasher.Verify(good, "pw"));
}

TEST(HashMemory, RegionsAreReusedWhileHashesRunAndGivenBackWhenNoneDoes) {
    HashMemory memory(2);
    auto a = memory.Acquire(1 << 20);
    auto b = memory.Acquire(1 << 20);
    ASSERT_TRUE(a.data && b.data);
    memory.Release(a);
    EXPECT_EQ(memory.Kept(), 1u);
    // The next hash gets the kept region without a new mapping.
    auto c = memory.Acquire(1 << 20);
    EXPECT_EQ(c.data, a.data);
    memory.Release(c);
    memory.Release(b);
    EXPECT_EQ(memory.Kept(), 0u);
}

TEST(HashMemory, NoMoreThanItsSlotsRunAtOnce) {
    HashMemory memory(1);
    auto first = memory.Acquire(4096);
    std::atomic<bool> second{false};
    std::thread waiter([&] {
        auto r = memory.Acquire(4096);
        second = true;
        memory.Release(r);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(second.load());
    memory.Release(first);
    waiter.join();
    EXPECT_TRUE(second.load());
}

}  // namespace
}  // namespace reef::server
