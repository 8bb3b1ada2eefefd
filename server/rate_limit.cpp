/*
 * Gives each key its own balance of tokens, which grows with the time between calls up to burst_.
 * Allow and HasRoom hold the mutex while Refill finds the bucket and brings it up to nowMs, and a
 * null from Refill counts as a refusal.
 */
#include "server/rate_limit.h"

#include <algorithm>

namespace reef::server {

RateLimiter::RateLimiter(double perSecond, double burst, std::size_t maxKeys)
    : perSecond_(perSecond), burst_(std::max(1.0, burst)), maxKeys_(maxKeys) {}

RateLimiter::Bucket* RateLimiter::Refill(const std::string& key, std::int64_t nowMs) {
    if (buckets_.size() >= maxKeys_ && !buckets_.count(key)) {
        // Buckets that have filled up again hold nothing worth keeping.
        std::erase_if(buckets_, [&](const auto& kv) {
            return kv.second.tokens + (nowMs - kv.second.atMs) * perSecond_ / 1000.0 >= burst_;
        });
        if (buckets_.size() >= maxKeys_) return nullptr;
    }
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, nowMs});
    Bucket& b = it->second;
    // A clock that stands still or steps back adds nothing. At 2 per second, 3 tokens after 1500
    // ms become 3 + 3 = 6.
    if (!fresh && nowMs > b.atMs) {
        b.tokens = std::min(burst_, b.tokens + (nowMs - b.atMs) * perSecond_ / 1000.0);
        b.atMs = nowMs;
    }
    return &b;
}

bool RateLimiter::Allow(const std::string& key, std::int64_t nowMs, double cost) {
    std::lock_guard lock(mutex_);
    Bucket* b = Refill(key, nowMs);
    if (!b || b->tokens < cost) return false;
    b->tokens -= cost;
    return true;
}

bool RateLimiter::HasRoom(const std::string& key, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    const Bucket* b = Refill(key, nowMs);
    return b && b->tokens >= 1.0;
}

}  // namespace reef::server
