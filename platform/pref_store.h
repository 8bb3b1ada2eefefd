#pragma once
// The key-value preference store of texts that survives restarts. Plain C++.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class PrefStore {
public:
    virtual ~PrefStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    // The text under key, or fallback when there is none.
    virtual std::string GetString(const std::string& key,
                                  const std::string& fallback = {}) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Makes every change so far durable (a committed transaction). False on failure.
    virtual bool Flush() = 0;
    virtual std::vector<std::string> Keys() const = 0;
};

// The store on SQLite at path (WAL, synchronous=FULL). Never null: when the file cannot be
// opened it logs one line and returns a store that keeps changes in memory only, and it
// never deletes or overwrites what it could not read.
std::unique_ptr<PrefStore> OpenPrefStore(const std::string& path);

// The process's store; tests and the app install one.
PrefStore& Prefs();
void SetPrefs(std::unique_ptr<PrefStore> store);

}  // namespace platform

namespace platform {

// A store that lives in memory only, for tests and tools that must not touch a file. Its
// Flush succeeds, since there is nothing durable to reach.
std::unique_ptr<PrefStore> MemoryPrefStore();

}  // namespace platform
