/*
 * Hashes and checks passwords with Argon2id, and verification codes with a salted keyed hash.
 * PasswordHasher hands the Argon2id work to the HashWorkers it owns, once DecodeArgon2id has
 * accepted the form and the limits of a stored hash. Codes are hashed in the calling thread:
 * HashCode writes salt and hash joined by a colon, and CodeMatches hashes the offered code with
 * that same salt and compares. InitSodium runs before random bytes are drawn.
 */
#include "server/secrets.h"

#include <sodium.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "server/hash_workers.h"

namespace reef::server {
namespace {

constexpr std::uint32_t kPasses = 2;
constexpr std::uint32_t kMemoryKiB = 19 * 1024;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
// The most memory a stored hash may name: 1024 * 1024 KiB is 1 GiB, well above the 19 MiB used for
// new hashes.
constexpr std::uint32_t kMaxMemoryKiB = 1024 * 1024;
constexpr std::uint32_t kVersion = 0x13;
constexpr std::size_t kMinSaltBytes = 8;
constexpr std::size_t kMinHashBytes = 4;

void InitSodium() {
    // The static makes the first caller start libsodium while others wait for it. A return of 1
    // means it was already started, so just a negative value is a failure.
    static const int ok = sodium_init();
    if (ok < 0) throw std::runtime_error("libsodium cannot start");
}

std::string ToHex(const unsigned char* p, std::size_t n) {
    // sodium_bin2hex also writes a closing NUL, hence the extra byte that pop_back removes again.
    std::string out(n * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), p, n);
    out.pop_back();
    return out;
}

std::string ToBase64(const std::string& bytes) {
    constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL_NO_PADDING;
    std::string out(sodium_base64_ENCODED_LEN(bytes.size(), kVariant), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), kVariant);
    // The encoded length from libsodium counts the closing NUL, so the string is cut back to its
    // text.
    out.resize(std::strlen(out.c_str()));
    return out;
}

std::optional<std::string> FromBase64(std::string_view text) {
    std::string out(text.size(), '\0');
    std::size_t len = 0;
    // With no end pointer given, libsodium fails unless it reads the whole text, so a stray
    // character or a further "$" after the hash is refused.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(),
                          text.size(), nullptr, &len, nullptr,
                          sodium_base64_VARIANT_ORIGINAL_NO_PADDING) != 0)
        return std::nullopt;
    out.resize(len);
    return out;
}

// Takes "NAME=" and a decimal number off the front of `text`.
bool TakeNumber(std::string_view& text, std::string_view name, std::uint32_t* value) {
    if (text.substr(0, name.size()) != name) return false;
    text.remove_prefix(name.size());
    // from_chars takes no sign or space for an unsigned value and reports a number above 32 bits
    // as an error, so neither gets through.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
    if (ec != std::errc() || end == text.data()) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

}  // namespace

std::optional<Argon2idHash> DecodeArgon2id(std::string_view text) {
    Argon2idHash parts;
    std::uint32_t version = 0;
    if (!TakeNumber(text, "$argon2id$v=", &version) || version != kVersion ||
        !TakeNumber(text, "$m=", &parts.memoryKiB) || !TakeNumber(text, ",t=", &parts.passes) ||
        !TakeNumber(text, ",p=", &parts.lanes) || text.substr(0, 1) != "$")
        return std::nullopt;
    text.remove_prefix(1);
    auto dollar = text.find('$');
    if (dollar == std::string_view::npos) return std::nullopt;
    auto salt = FromBase64(text.substr(0, dollar));
    auto hash = FromBase64(text.substr(dollar + 1));
    if (!salt || !hash || salt->size() < kMinSaltBytes || hash->size() < kMinHashBytes ||
        parts.passes < 1 || parts.lanes < 1 || parts.memoryKiB < 8 * parts.lanes ||
        parts.memoryKiB > kMaxMemoryKiB)
        return std::nullopt;
    parts.salt = std::move(*salt);
    parts.hash = std::move(*hash);
    return parts;
}

std::string EncodeArgon2id(const Argon2idHash& parts) {
    return "$argon2id$v=" + std::to_string(kVersion) + "$m=" + std::to_string(parts.memoryKiB) +
           ",t=" + std::to_string(parts.passes) + ",p=" + std::to_string(parts.lanes) + "$" +
           ToBase64(parts.salt) + "$" + ToBase64(parts.hash);
}

PasswordHasher::PasswordHasher(unsigned concurrency) {
    InitSodium();
    // The workers must exist before Hash is called below. The dummy hash gets the same passes and
    // memory as real ones, so checking it costs as much.
    workers_ = std::make_unique<HashWorkers>(std::max(1u, concurrency), kPasses, kMemoryKiB);
    unsigned char random[16];
    randombytes_buf(random, sizeof random);
    dummyHash_ = Hash(ToHex(random, sizeof random));
}

PasswordHasher::~PasswordHasher() = default;

std::string PasswordHasher::Hash(std::string_view password) {
    return workers_->Hash(password).value_or(std::string());
}

PasswordHasher::Verdict PasswordHasher::Verify(const std::string& hash, std::string_view password) {
    // Parameters are checked first, so that a stored hash cannot ask for any amount of memory.
    if (!DecodeArgon2id(hash)) return Verdict::Wrong;
    const auto right = workers_->Verify(hash, password);
    if (!right) return Verdict::Failed;
    return *right ? Verdict::Right : Verdict::Wrong;
}

PasswordHasher::Verdict PasswordHasher::VerifyNothing(std::string_view password) {
    // Right is turned into Wrong too, so no password can ever pass for an account that does not
    // exist.
    return Verify(dummyHash_, password) == Verdict::Failed ? Verdict::Failed : Verdict::Wrong;
}

std::vector<int> PasswordHasher::WorkerIds() const {
    const auto ids = workers_->Ids();
    return {ids.begin(), ids.end()};
}

std::string NewCode() {
    InitSodium();
    char out[8];
    // The draw is even over 0 to 999999, and the padding keeps six digits: 42 becomes "000042".
    std::snprintf(out, sizeof out, "%06u", randombytes_uniform(1000000));
    return out;
}

namespace {
std::string KeyedHash(const unsigned char* salt, std::string_view code) {
    unsigned char hash[kHashBytes];
    // The salt serves as the BLAKE2b key; its 16 bytes are the shortest key libsodium recommends.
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
    // A stored code is 32 hex digits of salt, a colon and 64 hex digits of hash. Without a colon,
    // find gives npos, which fails here as well.
    if (colon != kSaltBytes * 2) return false;
    unsigned char salt[kSaltBytes];
    std::size_t len = 0;
    if (sodium_hex2bin(salt, sizeof salt, stored.data(), colon, nullptr, &len, nullptr) != 0 ||
        len != kSaltBytes)
        return false;
    std::string expected = KeyedHash(salt, code);
    std::string_view have = std::string_view(stored).substr(colon + 1);
    // The lengths are compared first because sodium_memcmp reads expected.size() bytes from both
    // sides.
    return have.size() == expected.size() &&
           sodium_memcmp(have.data(), expected.data(), expected.size()) == 0;
}

}  // namespace reef::server
