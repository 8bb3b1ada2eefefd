// Password hashes: the encoded form that libsodium writes and reads, and the hashes made
// before.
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

TEST(PasswordHasher, VerifiesTheHashesOfTheEarlierHasher) {
    // Made by the hasher on libargon2 that this one replaces: same parameters, its own salt.
    const std::string earlier =
        "$argon2id$v=19$m=19456,t=2,p=1$AxQlNkdYaXqLnK2+z+DxAg$"
        "a1+4EVWpVtC5fLyOYV9TWtOmh2Bqs0YNUu7feIRylsE";
    PasswordHasher hasher(1);
    EXPECT_TRUE(hasher.Verify(earlier, "old pw 旧"));
    EXPECT_FALSE(hasher.Verify(earlier, "old pw"));
}

}  // namespace
}  // namespace reef::server
