#pragma once
// Password hashes and verification codes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reef::server {

class HashWorkers;

// Argon2id hashes, 2 passes over 19 MiB, in the encoded form
// "$argon2id$v=19$m=19456,t=2,p=1$SALT$HASH" (Base64 without padding), which
// libsodium's crypto_pwhash_str writes and reads (it makes and checks them). The hashes run
// in `concurrency` worker processes, so at most that many run at once and a burst of logins
// cannot take all memory and every core; the rest wait their turn.
class PasswordHasher {
public:
    explicit PasswordHasher(unsigned concurrency);
    ~PasswordHasher();
    // The encoded hash (algorithm, parameters and salt included); empty when out of memory
    // or when its worker failed.
    std::string Hash(std::string_view password);
    enum class Verdict { Right, Wrong, Failed };
    // Failed when the worker checking it failed: never a password accepted.
    Verdict Verify(const std::string& hash, std::string_view password);
    // Spends the time of one verification, for a request whose account does not exist,
    // so that its answer comes no sooner than for one that does: Wrong, or Failed as a
    // verification would be.
    Verdict VerifyNothing(std::string_view password);
    // The process ids of the workers, for tests.
    std::vector<int> WorkerIds() const;

private:
    std::unique_ptr<HashWorkers> workers_;
    std::string dummyHash_;
};

// The parts of an encoded Argon2id hash.
struct Argon2idHash {
    std::uint32_t memoryKiB = 0;
    std::uint32_t passes = 0;
    std::uint32_t lanes = 0;
    std::string salt;
    std::string hash;
};
std::optional<Argon2idHash> DecodeArgon2id(std::string_view encoded);
std::string EncodeArgon2id(const Argon2idHash& parts);

// A new code of six decimal digits from the system's secure random source.
std::string NewCode();
// The stored form of a code: a random salt and the keyed BLAKE2b hash of the code, in hex.
std::string HashCode(std::string_view code);
// Whether `code` is the one `stored` was made from (constant-time comparison).
bool CodeMatches(const std::string& stored, std::string_view code);

}  // namespace reef::server
