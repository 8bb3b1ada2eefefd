#pragma once
// The key-value preference store of texts that survives restarts. Plain C++; safe to use from
// several threads.
#include <memory>
#include <string>
#include <vector>

#include "core/text_pieces.h"

namespace platform {

using core::TextPieces;

class PrefStore {
public:
    virtual ~PrefStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    // The text under key, or fallback when there is none.
    virtual std::string GetString(const std::string& key,
                                  const std::string& fallback = {}) const = 0;
    // The text under key without a copy, null when there is none. A text once given out never
    // changes; a later set replaces it with another.
    virtual std::shared_ptr<const std::string> GetText(const std::string& key) const = 0;
    virtual void SetString(const std::string& key, std::string value) = 0;
    // Sets the text that the pieces make when joined. A store with a writer writes them from
    // there, so the caller never makes the whole text; readers get it joined.
    virtual void SetPieces(const std::string& key, TextPieces pieces);
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual std::vector<std::string> Keys() const = 0;

    // Makes every change so far durable (a committed transaction) and waits for it. False on
    // failure; the changes then stay pending and go with the next flush.
    virtual bool Flush() = 0;
    // The same without waiting: the store's writer thread makes the changes durable, and a
    // burst of calls costs one write of the newest texts. A later Flush waits for it too.
    virtual void FlushLater() { Flush(); }
    // How many flushes have failed so far in this run, whichever thread ran them.
    virtual int FailedFlushes() const { return 0; }
    // Where the file was moved that this store could not read when it was opened (it was kept
    // there and a new store begun); empty when none was.
    virtual std::string KeptFile() const { return {}; }
    // Where a copy of a damaged journal was kept when the store was opened; the store then
    // holds the last state that could be read. Empty when the journal was whole.
    virtual std::string KeptJournal() const { return {}; }
    // Why this store keeps changes in memory only, when it was opened from a folder that cannot
    // be written; None for a store that writes.
    enum class Unwritable { None, ReadOnly, Full, Denied };
    virtual Unwritable CannotWrite() const { return Unwritable::None; }
    // The folder that cannot be written, when CannotWrite says so.
    virtual std::string UnwritableFolder() const { return {}; }
    // What the database answers for a setting ("journal_mode", "synchronous"); empty for a store
    // without one.
    virtual std::string DatabaseSetting(const std::string& name) {
        (void)name;
        return {};
    }
};

// The store on SQLite at path (WAL, synchronous=FULL), its files readable by the user alone.
// Never null. A file that is not a database, or a damaged one, is moved aside to
// PATH.unreadable (or PATH.unreadable.N), never deleted, and a new store is begun (KeptFile
// says where it went). When the file cannot be opened for another reason (locked, read-only,
// not a file) it logs one line and returns a store that holds what the file still gives read-only
// and keeps changes in memory only (CannotWrite says why), and it never touches the file. A
// journal that lost commits to damage is copied aside first (KeptJournal says where).
std::unique_ptr<PrefStore> OpenPrefStore(const std::string& path);

// What the store at path holds now, read without writing anything: no lock that would hold up
// the app writing it at the same time, no file made or moved. Empty when there is no store there
// or it cannot be read. Changes to the result stay in memory.
std::unique_ptr<PrefStore> ReadPrefStore(const std::string& path);

// The process's store; tests and the app install one.
PrefStore& Prefs();
void SetPrefs(std::unique_ptr<PrefStore> store);

// A store that lives in memory only, for tests and tools that must not touch a file. Its
// Flush succeeds, since there is nothing durable to reach.
std::unique_ptr<PrefStore> MemoryPrefStore();

}  // namespace platform
