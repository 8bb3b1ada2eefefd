#pragma once
// What every preference store shares: the texts in a sorted map under one lock. A stored
// preference is usually one big text, so texts are held shared: reading one gives it out
// without a copy, and a writer can store one while the next is being set. A store with a file
// may hold a key without its text (a null entry) when the text is safely in the file; reading
// it then reads the file.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/pref_store.h"

namespace platform {

using PrefTexts = std::map<std::string, std::shared_ptr<const std::string>>;

class MapPrefStore : public PrefStore {
public:
    explicit MapPrefStore(PrefTexts values = {}) : values_(std::move(values)) {}

    bool HasKey(const std::string& key) const override;
    std::string GetString(const std::string& key, const std::string& fallback) const override;
    std::shared_ptr<const std::string> GetText(const std::string& key) const override;
    std::vector<std::string> Keys() const override;
    void SetString(const std::string& key, std::string value) override;
    void SetPieces(const std::string& key, TextPieces pieces) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

protected:
    // The text of a key whose entry is null, read from where it is stored; null when none.
    virtual std::shared_ptr<const std::string> ReadStored(const std::string& key) const {
        (void)key;
        return nullptr;
    }
    // Called after each change, with mutex_ held.
    virtual void Changed(const std::string& key) { (void)key; }
    virtual void ClearedAll() {}

    mutable std::mutex mutex_;
    PrefTexts values_;
    // Keys set in pieces whose text has not been joined: their entry in values_ is null.
    std::map<std::string, std::shared_ptr<const TextPieces>> pieces_;
};

// The stand-in when the file cannot be opened: it starts with what could still be read and
// never writes anything back, so every Flush reports (and counts) that nothing became durable.
// why and folder say what keeps it from writing.
std::unique_ptr<PrefStore> UnsavedPrefStore(
    PrefTexts values, PrefStore::Unwritable why = PrefStore::Unwritable::Denied,
    std::string folder = {});

}  // namespace platform
