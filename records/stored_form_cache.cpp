/*
 * Assembles a record's text as a list of pieces, taking unchanged stretches from the previous
 * write. Write alternates segments, written fresh for the fields around the lists, with the runs
 * that AppendList picks or rewrites for each list. Which runs survive depends on lists_, the runs
 * left by the last Write or by Seed, and on the marks, which must be set before the Write that
 * should see them. Everything that walks the lists does so in declared field order, so one counter
 * links segments, runs and seeded views.
 */
#include "records/stored_form_cache.h"

#include <simdjson.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "core/log.h"
#include "records/stored_form_writer.h"

using namespace stored_form;
using core::PieceOf;
using core::TextPiece;

namespace {

// REEF_CHECK_SAVES=1 (the tests' setting): every write is checked, and a stale run ends the
// process, so that it fails the test that made it.
bool StaleIsFatal() {
    const char* value = std::getenv("REEF_CHECK_SAVES");
    return value && std::string_view(value) == "1";
}
std::atomic<bool> staleIsFatal{StaleIsFatal()};
#ifdef NDEBUG
// Must stay below staleIsFatal: it copies that value during start-up, and statics in one file are
// initialised in order. A later SetStaleFatal does not change it.
std::atomic<bool> checking{staleIsFatal.load()};
#else
std::atomic<bool> checking{true};
#endif
std::atomic<int> staleWrites{0};

// Past this many marks, a set answers whether an entry is marked.
constexpr std::size_t kFewMarks = 8;

// The text that write makes, with repaired texts when the plain one is not UTF-8 (see
// WriteRecord: validity of the whole is validity of every piece, since a text's bytes are
// never joined to the bytes around it into one character).
template <class F>
TextPiece Piece(std::size_t expected, F write) {
    Writer plain(false, expected);
    write(plain);
    const std::string_view text = plain.View();
    if (simdjson::validate_utf8(text.data(), text.size()))
        return PieceOf(std::make_shared<const std::string>(plain.Take()));
    // write may run twice, so a callback must only read what it captures and give the same content
    // each time.
    Writer repaired(true, expected);
    write(repaired);
    return PieceOf(std::make_shared<const std::string>(repaired.Take()));
}

// The fields of the record from after its list `part - 1` to the opening bracket of its list
// `part`: key by key as WriteValue writes the whole record.
void WriteSegment(Writer& out, const LocalData& record, int part) {
    const auto& keys = KeyTexts<LocalData>();
    std::size_t i = 0;
    int at = 0;
    auto one = [&](const auto& field) {
        // The key index advances for every field, including those outside this segment, so that
        // keys and fields stay paired.
        const KeyText& key = keys[i++];
        using M = std::remove_cvref_t<decltype(record.*(field.member))>;
        // at counts the lists passed so far. With fields a, L0, b, L1, c, part 0 gives a and the
        // opening of L0, part 1 closes L0, gives b and opens L1, and part 2 closes L1 and gives c.
        if constexpr (IsRecordList<M>::value) {
            if (at == part) {
                out.PutPadded(key.text, key.length);
                out.Put('[');
            }
            ++at;
            if (at == part) out.Put(']');
        } else if (at == part) {
            out.PutPadded(key.text, key.length);
            WriteValue(out, record.*(field.member));
        }
    };
    std::apply([&](const auto&... field) { (one(field), ...); }, Fields<LocalData>::list);
    // Only the segment after the last list still has at equal to part here; for earlier parts at
    // has moved past it.
    if (at == part) out.Put('}');
}

template <class F>
void ForEachRecordList(const LocalData& record, F each) {
    auto one = [&](const auto& field) {
        using M = std::remove_cvref_t<decltype(record.*(field.member))>;
        if constexpr (IsRecordList<M>::value) each(record.*(field.member));
    };
    std::apply([&](const auto&... field) { (one(field), ...); }, Fields<LocalData>::list);
}

const TextPiece& Comma() {
    static const TextPiece comma = PieceOf(std::make_shared<const std::string>(","));
    return comma;
}

}  // namespace

std::size_t PiecesSize(const TextPieces& pieces) {
    std::size_t size = 0;
    for (const auto& piece : pieces) size += piece.text.size();
    return size;
}

void AppendPieces(const TextPieces& pieces, std::string& text) {
    // Summing the sizes first lets the loop append without growing the string again.
    text.reserve(text.size() + PiecesSize(pieces));
    for (const auto& piece : pieces) text.append(piece.text);
}

std::string JoinPieces(const TextPieces& pieces) {
    std::string text;
    AppendPieces(pieces, text);
    return text;
}

void StoredFormCache::SetChecking(bool on) { checking = on; }
void StoredFormCache::SetStaleFatal(bool fatal) { staleIsFatal = fatal; }
bool StoredFormCache::Checking() { return checking; }
bool StoredFormCache::StaleFatal() { return staleIsFatal; }
int StoredFormCache::StaleWrites() { return staleWrites; }

void StoredFormCache::Mark(const void* entry) {
    // Once all_ is set, single marks add nothing, because the next write ignores every old run.
    if (all_ || !entry) return;
    if (marked_.size() < kFewMarks) {
        marked_.push_back(entry);
        return;
    }
    // The ninth mark copies the first eight into the set. marked_ keeps its eight, so it being
    // non-empty still tells AppendList that marks exist.
    if (markedSet_.empty()) markedSet_.insert(marked_.begin(), marked_.end());
    markedSet_.insert(entry);
}

void StoredFormCache::MarkAll() {
    all_ = true;
    marked_.clear();
    markedSet_.clear();
}

bool StoredFormCache::IsMarked(const void* entry) const {
    if (!markedSet_.empty()) return markedSet_.count(entry) > 0;
    return std::find(marked_.begin(), marked_.end(), entry) != marked_.end();
}

template <class T>
void StoredFormCache::AppendList(const std::vector<std::shared_ptr<T>>& list,
                                 std::vector<Run>& runs, TextPieces& out) {
    // old keeps the last write's entries alive while pointers are compared, so a new record cannot
    // have the address of one removed since.
    std::vector<Run> old = std::move(runs);
    runs.clear();
    // The runs of the last write by their first entry.
    std::unordered_map<const void*, std::size_t> starts;
    // With all_ set, starts stays empty, no run is found and every entry goes through fresh.
    if (!all_) {
        starts.reserve(old.size());
        for (std::size_t r = 0; r < old.size(); ++r)
            starts.emplace(old[r].entries.front().get(), r);
    }
    const bool anyMarked = !marked_.empty();
    // Entries to write anew, in list order; written in runs of about kRun.
    std::vector<std::shared_ptr<const void>> fresh;
    auto writeFresh = [&] {
        // Rounds the count up and spreads the entries evenly: 200 entries give (200 + 127) / 128 =
        // 2 runs of 100, not 128 and 72. An empty fresh gives no run.
        const std::size_t count = (fresh.size() + kRun - 1) / kRun;
        std::size_t from = 0;
        for (std::size_t r = 0; r < count; ++r) {
            const std::size_t to = fresh.size() * (r + 1) / count;
            Run run;
            run.entries.assign(fresh.begin() + from, fresh.begin() + to);
            run.text = Piece(run.entries.size() * 256, [&](Writer& w) {
                for (std::size_t k = 0; k < run.entries.size(); ++k) {
                    if (k) w.Put(',');
                    // The cast back from void is valid because a list's runs only ever take
                    // entries from that same list, whose element type is T.
                    WriteValue(w, *static_cast<const T*>(run.entries[k].get()));
                }
            });
            runs.push_back(std::move(run));
            from = to;
        }
        fresh.clear();
    };
    // True when run holds the entries from i on, none of them marked.
    auto reusable = [&](const Run& run, std::size_t i) {
        // Checked first, so that list[i + k] stays within the list.
        if (run.entries.size() > list.size() - i) return false;
        for (std::size_t k = 0; k < run.entries.size(); ++k) {
            const void* entry = run.entries[k].get();
            // An empty slot amid the entries also ends the match, since runs hold no null entries.
            if (entry != list[i + k].get()) return false;
            if (anyMarked && IsMarked(entry)) return false;
        }
        return true;
    };

    std::size_t i = 0;
    while (i < list.size()) {
        const auto& entry = list[i];
        if (!entry) {  // an empty slot is no record
            ++i;
            continue;
        }
        // This flush stops the joining below from spreading down the list. One new entry before a
        // run of 128 makes 129; the next pass writes them as 64 and 65, and the run after that can
        // be reused as it is.
        if (fresh.size() >= kRun) writeFresh();
        const auto start = all_ ? starts.end() : starts.find(entry.get());
        if (start != starts.end() && reusable(old[start->second], i)) {
            Run& run = old[start->second];
            const std::size_t size = run.entries.size();
            i += size;
            if (!fresh.empty() && fresh.size() + size <= 2 * kRun) {
                // A few new entries join the run after them rather than stand alone, so that
                // additions do not split the list into ever more pieces.
                fresh.insert(fresh.end(), run.entries.begin(), run.entries.end());
                continue;
            }
            writeFresh();
            runs.push_back(std::move(run));
            continue;
        }
        // A refused run arrives here entry by entry, as its later entries start no run. One marked
        // entry therefore costs the rewriting of its whole run.
        fresh.emplace_back(entry);
        ++i;
    }
    writeFresh();
    for (std::size_t r = 0; r < runs.size(); ++r) {
        // Commas inside a run are part of its text; only those between runs are added here. An
        // empty list adds nothing between its brackets.
        if (r) out.push_back(Comma());
        out.push_back(runs[r].text);
    }
}

void StoredFormCache::Seed(const LocalData& record, std::string_view text,
                           const ListTexts& lists, std::shared_ptr<const void> owner) {
    // Set first, so that each early return below leaves the next write a full one.
    MarkAll();
    constexpr int kLists = RecordListCount();
    if (lists.lists.size() != static_cast<std::size_t>(kLists)) return;
    std::vector<std::vector<Run>> seeded(kLists);
    bool whole = true;
    int part = 0;
    ForEachRecordList(record, [&](const auto& list) {
        const auto& views = lists.lists[static_cast<std::size_t>(part)];
        auto& runs = seeded[static_cast<std::size_t>(part++)];
        if (!whole || views.size() != list.size()) {
            whole = false;
            // Leaves only this list's callback; whole then makes the remaining lists skip their
            // work.
            return;
        }
        for (std::size_t from = 0; from < list.size(); from += kRun) {
            const std::size_t to = std::min(list.size(), from + kRun);
            Run run;
            run.entries.reserve(to - from);
            for (std::size_t k = from; k < to; ++k) {
                if (!list[k]) {
                    whole = false;
                    return;
                }
                run.entries.emplace_back(list[k]);
            }
            // One view spans from the first entry's start to the last one's end, commas included,
            // so the entries must lie in the text in list order with only commas between them.
            const char* begin = views[from].data();
            const char* end = views[to - 1].data() + views[to - 1].size();
            run.text = {owner, std::string_view(begin, static_cast<std::size_t>(end - begin))};
            runs.push_back(std::move(run));
        }
    });
    if (!whole || (Checking() && ToJson(record) != text)) return;
    // Installed only after every list has matched, so a partly built set of runs is never used.
    lists_ = std::move(seeded);
    all_ = false;
}

TextPieces StoredFormCache::Write(const LocalData& record) {
    constexpr int kLists = RecordListCount();
    lists_.resize(kLists);
    TextPieces out;
    out.reserve(64);
    int part = 0;
    auto segment = [&] {
        out.push_back(Piece(1024, [&](Writer& w) { WriteSegment(w, record, part); }));
    };
    segment();
    ForEachRecordList(record, [&](const auto& list) {
        AppendList(list, lists_[part], out);
        // Advanced between the list and its following segment, so N lists get N + 1 segments; the
        // lambda reads part by reference.
        ++part;
        segment();
    });
    // Cleared only after the last list, since every AppendList call reads all_ and the marks.
    all_ = false;
    marked_.clear();
    markedSet_.clear();
    if (!Checking()) return out;

    std::string whole = ToJson(record);
    const std::string joined = JoinPieces(out);
    if (joined == whole) return out;
    ++staleWrites;
    const auto differ = std::mismatch(joined.begin(), joined.end(), whole.begin(), whole.end());
    const std::size_t at = static_cast<std::size_t>(differ.second - whole.begin());
    // Up to 200 bytes before the difference and 100 from it on: for byte 1000, bytes 800 to 1099.
    const std::string where = whole.substr(at < 200 ? 0 : at - 200, 300);
    core::Log("The save record's kept pieces were stale at byte " + std::to_string(at) +
              "; the whole record is written");
    if (staleIsFatal) {
        std::fprintf(stderr, "The save record's kept pieces were stale at byte %zu: %s\n", at,
                     where.c_str());
        std::abort();
    }
    // lists_ now holds the runs just found stale; this keeps the next write from reusing them.
    MarkAll();
    return {PieceOf(std::make_shared<const std::string>(std::move(whole)))};
}
