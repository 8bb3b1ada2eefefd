#include "server/rate_limit.h"

#include <algorithm>

namespace reef::server {

RateLimiter::RateLimiter(double perSecond, double burst, std::size_t maxKeys)
    : perSecond_(perSecond), burst_(std::max(1.0, burst)), maxKeys_(maxKeys) {}

bool RateLimiter::Allow(const std::string& key, std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    if (buckets_.size() >= maxKeys_ && !buckets_.count(key)) {
        // Buckets that have filled up again hold nothing worth keeping.
        std::erase_if(buckets_, [&](const auto& kv) {
            return kv.second.tokens + (nowMs - kv.second.atMs) * perSecond_ / 1000.0 >= burst_;
        });
        if (buckets_.size() >= maxKeys_) return false;
    }
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, nowMs});
    Bucket& b = it->second;
    if (!fresh && nowMs > b.atMs) {
        b.tokens = std::min(burst_, b.tokens + (nowMs - b.atMs) * perSecond_ / 1000.0);
        b.atMs = nowMs;
    }
    if (b.tokens < 1.0) return false;
    b.tokens -= 1.0;
    return true;
}

}  // namespace reef::server
