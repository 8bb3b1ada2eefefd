#include "server/secrets.h"

#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace reef::server {
namespace {

constexpr unsigned long long kOpsLimit = 2;
constexpr std::size_t kMemLimit = 19u * 1024u * 1024u;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

void InitSodium() {
    static const int ok = sodium_init();
    if (ok < 0) throw std::runtime_error("libsodium cannot start");
}

std::string ToHex(const unsigned char* p, std::size_t n) {
    std::string out(n * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), p, n);
    out.pop_back();
    return out;
}

// RAII for one hashing slot.
class Slot {
public:
    explicit Slot(std::counting_semaphore<1024>& s) : s_(s) { s_.acquire(); }
    ~Slot() { s_.release(); }

private:
    std::counting_semaphore<1024>& s_;
};

}  // namespace

PasswordHasher::PasswordHasher(unsigned concurrency)
    : slots_(static_cast<std::ptrdiff_t>(std::clamp(concurrency, 1u, 1024u))) {
    InitSodium();
    unsigned char random[16];
    randombytes_buf(random, sizeof random);
    dummyHash_ = Hash(ToHex(random, sizeof random));
}

std::string PasswordHasher::Hash(std::string_view password) {
    Slot slot(slots_);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), kOpsLimit, kMemLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return out;
}

bool PasswordHasher::Verify(const std::string& hash, std::string_view password) {
    Slot slot(slots_);
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::VerifyNothing(std::string_view password) { Verify(dummyHash_, password); }

std::string NewCode() {
    InitSodium();
    char out[8];
    std::snprintf(out, sizeof out, "%06u", randombytes_uniform(1000000));
    return out;
}

namespace {
std::string KeyedHash(const unsigned char* salt, std::string_view code) {
    unsigned char hash[kHashBytes];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(code.data()),
                       code.size(), salt, kSaltBytes);
    return ToHex(hash, sizeof hash);
}
}  // namespace

std::string HashCode(std::string_view code) {
    InitSodium();
    unsigned char salt[kSaltBytes];
    randombytes_buf(salt, sizeof salt);
    return ToHex(salt, sizeof salt) + ":" + KeyedHash(salt, code);
}

bool CodeMatches(const std::string& stored, std::string_view code) {
    auto colon = stored.find(':');
    if (colon != kSaltBytes * 2) return false;
    unsigned char salt[kSaltBytes];
    std::size_t len = 0;
    if (sodium_hex2bin(salt, sizeof salt, stored.data(), colon, nullptr, &len, nullptr) != 0 ||
        len != kSaltBytes)
        return false;
    std::string expected = KeyedHash(salt, code);
    std::string_view have = std::string_view(stored).substr(colon + 1);
    return have.size() == expected.size() &&
           sodium_memcmp(have.data(), expected.data(), expected.size()) == 0;
}

}  // namespace reef::server
