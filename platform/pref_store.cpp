/*
 * Keeps preference texts in a sorted map under one mutex, and holds the process's current store. A
 * non-null entry in values_ is the text itself; a null one means the text lies in pieces_ or,
 * failing that, wherever ReadStored finds it. The map store's setters and deletes update both maps
 * and call Changed or ClearedAll under the same lock, so a derived store sees the data and its
 * change mark together.
 */
#include "platform/pref_store.h"

#include <atomic>
#include <utility>

#include "platform/pref_store_map.h"

namespace platform {

bool MapPrefStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.count(key) > 0;
}

std::string MapPrefStore::GetString(const std::string& key, const std::string& fallback) const {
    const auto text = GetText(key);
    return text ? *text : fallback;
}

void PrefStore::SetPieces(const std::string& key, TextPieces pieces) {
    std::string text;
    for (const auto& piece : pieces) text.append(piece.text);
    SetString(key, std::move(text));
}

namespace {

// The joined text, with spare room after its end as a text read from a file has.
std::shared_ptr<const std::string> Joined(const TextPieces& pieces) {
    std::size_t size = 0;
    for (const auto& piece : pieces) size += piece.text.size();
    std::string text;
    // Moving the string into the shared one hands over its buffer, so the spare room survives.
    // Pieces of 10 and 20 bytes reserve at least 94.
    text.reserve(size + 64);
    for (const auto& piece : pieces) text.append(piece.text);
    return std::make_shared<const std::string>(std::move(text));
}

}  // namespace

std::shared_ptr<const std::string> MapPrefStore::GetText(const std::string& key) const {
    std::shared_ptr<const TextPieces> pieces;
    {
        std::lock_guard lock(mutex_);
        const auto it = values_.find(key);
        // A deleted key ends here, so a row that the file still holds until the next flush is not
        // given out.
        if (it == values_.end()) return nullptr;
        if (it->second) return it->second;
        if (const auto p = pieces_.find(key); p != pieces_.end()) pieces = p->second;
    }
    // Runs without mutex_, so a long join or file read holds up no setter; the shared pointer
    // keeps the pieces alive if they are replaced meanwhile.
    return pieces ? Joined(*pieces) : ReadStored(key);
}

std::vector<std::string> MapPrefStore::Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

void MapPrefStore::SetString(const std::string& key, std::string value) {
    auto text = std::make_shared<const std::string>(std::move(value));
    std::lock_guard lock(mutex_);
    values_[key] = std::move(text);
    // The SQLite store's Write prefers pieces to a text, so pieces left here would be saved in
    // place of the new value.
    pieces_.erase(key);
    Changed(key);
}

void MapPrefStore::SetPieces(const std::string& key, TextPieces pieces) {
    auto held = std::make_shared<const TextPieces>(std::move(pieces));
    std::shared_ptr<const std::string> old;  // released outside the lock
    std::lock_guard lock(mutex_);
    // The null entry keeps the key visible to HasKey and Keys while its text lies in pieces_.
    old = std::exchange(values_[key], nullptr);
    pieces_[key] = std::move(held);
    Changed(key);
}

void MapPrefStore::DeleteKey(const std::string& key) {
    std::shared_ptr<const std::string> old;  // released outside the lock
    std::lock_guard lock(mutex_);
    if (const auto it = values_.find(key); it != values_.end()) {
        old = std::move(it->second);
        values_.erase(it);
    }
    pieces_.erase(key);
    Changed(key);
}

void MapPrefStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    pieces_.clear();
    ClearedAll();
}

namespace {

class MemoryStore final : public MapPrefStore {
public:
    MemoryStore(PrefTexts values, bool flushSucceeds, Unwritable why = Unwritable::None,
                std::string folder = {})
        : MapPrefStore(std::move(values)),
          flushSucceeds_(flushSucceeds),
          why_(why),
          folder_(std::move(folder)) {}

    bool Flush() override {
        if (!flushSucceeds_) ++failed_;
        return flushSucceeds_;
    }
    int FailedFlushes() const override { return failed_; }
    Unwritable CannotWrite() const override { return why_; }
    std::string UnwritableFolder() const override { return folder_; }

private:
    bool flushSucceeds_;
    Unwritable why_;
    std::string folder_;
    std::atomic<int> failed_{0};
};

std::mutex prefsMutex;
std::unique_ptr<PrefStore>& Installed() {
    static std::unique_ptr<PrefStore> installed;
    return installed;
}

}  // namespace

std::unique_ptr<PrefStore> MemoryPrefStore() {
    return std::make_unique<MemoryStore>(PrefTexts{}, true);
}

std::unique_ptr<PrefStore> UnsavedPrefStore(PrefTexts values, PrefStore::Unwritable why,
                                            std::string folder) {
    return std::make_unique<MemoryStore>(std::move(values), false, why, std::move(folder));
}

// The reference outlives the lock, and SetPrefs destroys the store it replaces, so no caller may
// keep one across a SetPrefs call.
PrefStore& Prefs() {
    std::lock_guard lock(prefsMutex);
    auto& installed = Installed();
    if (!installed) installed = MemoryPrefStore();
    return *installed;
}

// A null store is allowed: the next Prefs call then installs an empty memory store.
void SetPrefs(std::unique_ptr<PrefStore> store) {
    std::unique_ptr<PrefStore> old;
    {
        std::lock_guard lock(prefsMutex);
        old = std::move(Installed());
        Installed() = std::move(store);
    }
    // The old store flushes and stops its writer outside the lock.
}

}  // namespace platform
