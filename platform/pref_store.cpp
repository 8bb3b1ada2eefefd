#include "platform/pref_store.h"

#include <map>
#include <mutex>

#include "platform/pref_store_map.h"

namespace platform {
namespace {

class MemoryStore final : public MapPrefStore {
public:
    MemoryStore(std::map<std::string, std::string> values, bool flushSucceeds)
        : MapPrefStore(std::move(values)), flushSucceeds_(flushSucceeds) {}

    void SetString(const std::string& key, const std::string& value) override {
        values_[key] = value;
    }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }
    bool Flush() override { return flushSucceeds_; }

private:
    bool flushSucceeds_;
};

std::mutex prefsMutex;
std::unique_ptr<PrefStore>& Installed() {
    static std::unique_ptr<PrefStore> installed;
    return installed;
}

}  // namespace

std::unique_ptr<PrefStore> MemoryPrefStore() {
    return std::make_unique<MemoryStore>(std::map<std::string, std::string>{}, true);
}

std::unique_ptr<PrefStore> UnsavedPrefStore(std::map<std::string, std::string> values) {
    return std::make_unique<MemoryStore>(std::move(values), false);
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
