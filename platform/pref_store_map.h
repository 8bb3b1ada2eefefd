#pragma once
// The read side that every preference store shares: the texts held in a sorted map.
#include <map>
#include <string>
#include <vector>

#include "platform/pref_store.h"

namespace platform {

class MapPrefStore : public PrefStore {
public:
    explicit MapPrefStore(std::map<std::string, std::string> values = {})
        : values_(std::move(values)) {}

    bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        const auto it = values_.find(key);
        return it == values_.end() ? fallback : it->second;
    }
    std::vector<std::string> Keys() const override {
        std::vector<std::string> keys;
        keys.reserve(values_.size());
        for (const auto& [key, value] : values_) keys.push_back(key);
        return keys;
    }

protected:
    std::map<std::string, std::string> values_;
};

// The stand-in when the file cannot be opened: it starts with what could still be read and
// never writes anything back, so Flush reports that nothing became durable.
std::unique_ptr<PrefStore> UnsavedPrefStore(std::map<std::string, std::string> values);

}  // namespace platform
