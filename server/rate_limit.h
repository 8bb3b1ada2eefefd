#pragma once
// A token bucket per key (a client address): `burst` events at once, then `perSecond`.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace reef::server {

class RateLimiter {
public:
    RateLimiter(double perSecond, double burst, std::size_t maxKeys = 100'000);
    // Takes `cost` events for `key` at `nowMs`; false, taking nothing, when its bucket holds
    // fewer.
    bool Allow(const std::string& key, std::int64_t nowMs, double cost = 1.0);
    // Whether `key` could take one event now, taking nothing.
    bool HasRoom(const std::string& key, std::int64_t nowMs);

private:
    struct Bucket {
        double tokens;
        std::int64_t atMs;
    };
    // The bucket of key as of nowMs, made full when new; null when no more keys fit.
    Bucket* Refill(const std::string& key, std::int64_t nowMs);

    double perSecond_;
    double burst_;
    std::size_t maxKeys_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace reef::server
