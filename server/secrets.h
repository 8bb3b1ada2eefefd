#pragma once
// Password hashes and verification codes.
#include <semaphore>
#include <string>
#include <string_view>

namespace reef::server {

// Argon2id hashes (libsodium's crypto_pwhash_str: 2 passes, 19 MiB). At most
// `concurrency` hashes run at once, so a burst of logins cannot take all memory and
// every core; the rest wait their turn.
class PasswordHasher {
public:
    explicit PasswordHasher(unsigned concurrency);
    // The encoded hash (algorithm, parameters and salt included); empty when out of memory.
    std::string Hash(std::string_view password);
    bool Verify(const std::string& hash, std::string_view password);
    // Spends the time of one verification, for a request whose account does not exist,
    // so that its answer comes no sooner than for one that does.
    void VerifyNothing(std::string_view password);

private:
    std::counting_semaphore<1024> slots_;
    std::string dummyHash_;
};

// A new code of six decimal digits from the system's secure random source.
std::string NewCode();
// The stored form of a code: a random salt and the keyed BLAKE2b hash of the code, in hex.
std::string HashCode(std::string_view code);
// Whether `code` is the one `stored` was made from (constant-time comparison).
bool CodeMatches(const std::string& stored, std::string_view code);

}  // namespace reef::server
