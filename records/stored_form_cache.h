#pragma once
// The save record's stored form kept in pieces between saves, so that a save writes anew only
// what changed. Each list of records (items, creatures, tanks, consumables) is held in runs of
// about kRun entries, each run's text made by the same writer as a whole write, and the small
// fields between the lists are written afresh every time; joined, the pieces are the text that
// ToJson gives, byte for byte.
//
// A run is reused while it holds the same entries, in the same order, and none of them was
// marked: adding, deleting and sorting are seen without a mark, but an entry changed in place
// must be marked (its record, or for a note, a placement, a water test or a maintenance entry,
// the record that holds it). A run holds its entries alive, so an address it knows is never
// given to another record.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/text_pieces.h"
#include "records/local_data.h"
#include "records/stored_form.h"

using core::TextPieces;

std::size_t PiecesSize(const TextPieces& pieces);
// Appends the pieces to text, whose room is kept.
void AppendPieces(const TextPieces& pieces, std::string& text);
std::string JoinPieces(const TextPieces& pieces);

class StoredFormCache {
public:
    static constexpr std::size_t kRun = 128;

    // An entry of one of the record's lists of records changed in place.
    void Mark(const void* entry);
    // Anything may have changed: the next write writes every entry.
    void MarkAll();

    // Takes the text that record was just read from as the stored form of its lists' entries (as
    // FromJson found them in text), so that the first write after loading writes only what
    // changed; owner keeps the text alive. When the entries do not match the record's lists,
    // or checking is on and the text is not the one a whole write gives, the next write writes
    // every entry instead.
    void Seed(const LocalData& record, std::string_view text, const ListTexts& lists,
              std::shared_ptr<const void> owner);

    // The stored form of record in pieces; the marks are cleared. When checking is on, the
    // joined pieces are compared with a whole write: a difference is logged and counted, and
    // the whole write is returned instead, so a stale run never reaches a file.
    TextPieces Write(const LocalData& record);

    // Checking is on in a debug build and under REEF_CHECK_SAVES=1, where a stale run also ends
    // the process; SetChecking turns it on or off, and SetStaleFatal whether a stale run ends it.
    static void SetChecking(bool on);
    static void SetStaleFatal(bool fatal);
    static bool Checking();
    static bool StaleFatal();
    // How many writes in this process found a stale run.
    static int StaleWrites();

    // One run of a list: its entries in order and their text, comma-separated.
    struct Run {
        std::vector<std::shared_ptr<const void>> entries;
        core::TextPiece text;
    };

private:
    template <class T>
    void AppendList(const std::vector<std::shared_ptr<T>>& list, std::vector<Run>& runs,
                    TextPieces& out);
    bool IsMarked(const void* entry) const;

    std::vector<std::vector<Run>> lists_;  // by the list's place among the record's lists
    std::vector<const void*> marked_;
    std::unordered_set<const void*> markedSet_;  // the marks, once there are many
    bool all_ = true;
};
