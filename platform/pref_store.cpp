#include "platform/pref_store.h"

#include <map>
#include <mutex>

namespace platform {
namespace {

class MemoryStore final : public PrefStore {
public:
    explicit MemoryStore(bool flushSucceeds) : flushSucceeds_(flushSucceeds) {}

    bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        const auto it = values_.find(key);
        return it == values_.end() ? fallback : it->second;
    }
    void SetString(const std::string& key, const std::string& value) override {
        values_[key] = value;
    }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }
    bool Flush() override { return flushSucceeds_; }
    std::vector<std::string> Keys() const override {
        std::vector<std::string> keys;
        keys.reserve(values_.size());
        for (const auto& [key, value] : values_) keys.push_back(key);
        return keys;
    }

    std::map<std::string, std::string> values_;

private:
    bool flushSucceeds_;
};

std::mutex prefsMutex;
std::unique_ptr<PrefStore>& Installed() {
    static std::unique_ptr<PrefStore> installed;
    return installed;
}

}  // namespace

std::unique_ptr<PrefStore> MemoryPrefStore() { return std::make_unique<MemoryStore>(true); }

// The stand-in when the file cannot be opened: it starts with what could still be read and
// never writes anything back, so Flush reports that nothing became durable.
std::unique_ptr<PrefStore> UnsavedPrefStore(std::map<std::string, std::string> values) {
    auto store = std::make_unique<MemoryStore>(false);
    store->values_ = std::move(values);
    return store;
}

PrefStore& Prefs() {
    std::lock_guard lock(prefsMutex);
    auto& installed = Installed();
    if (!installed) installed = MemoryPrefStore();
    return *installed;
}

void SetPrefs(std::unique_ptr<PrefStore> store) {
    std::lock_guard lock(prefsMutex);
    Installed() = std::move(store);
}

}  // namespace platform
