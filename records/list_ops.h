#pragma once
// The searches and sorts that the record lists share. Lists hold shared pointers to records;
// searches walk from the front and act on the first equal entry.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace list_ops {

template <class T>
auto FindById(std::vector<std::shared_ptr<T>>& list, std::int64_t id) {
    return std::find_if(list.begin(), list.end(),
                        [id](const auto& entry) { return entry->nID == id; });
}

template <class T>
std::shared_ptr<T> GetById(const std::vector<std::shared_ptr<T>>& list, std::int64_t id) {
    for (const auto& entry : list)
        if (entry->nID == id) return entry;
    return nullptr;
}

// Removes the first entry with that nID; true when one was removed.
template <class T>
bool EraseById(std::vector<std::shared_ptr<T>>& list, std::int64_t id) {
    auto it = FindById(list, id);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Replaces the entry with In's nID in place; otherwise appends In. True when it replaced;
// nothing happens for an empty pointer.
template <class T>
bool ReplaceOrAppend(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> In) {
    if (!In) return false;  // no record: nothing to store
    auto it = FindById(list, In->nID);
    if (it != list.end()) {
        *it = std::move(In);
        return true;
    }
    list.push_back(std::move(In));
    return false;
}

// Gives record an identity that no other entry of the list holds: the next free value above its
// own. Two records made in the same clock tick (a clock that stands still, a restored record)
// would otherwise share one, and a search by identity would take the wrong record.
template <class T>
void GiveFreeId(const std::vector<std::shared_ptr<T>>& list, T& record) {
    auto taken = [&list, &record](std::int64_t id) {
        return std::any_of(list.begin(), list.end(), [&](const auto& other) {
            return other && other.get() != &record && other->nID == id;
        });
    };
    // Wraps past the largest identity rather than overflowing.
    while (taken(record.nID))
        record.nID = static_cast<std::int64_t>(static_cast<std::uint64_t>(record.nID) + 1);
}

// A list that stands sorted already (as after most saves) is left as it is: checking costs
// one pass, where sorting it again costs many. True when the list was sorted anew.
template <class T>
bool SortNewestFirst(std::vector<std::shared_ptr<T>>& list) {
    const auto newer = [](const auto& a, const auto& b) { return a->CreateTime > b->CreateTime; };
    if (std::is_sorted(list.begin(), list.end(), newer)) return false;
    std::sort(list.begin(), list.end(), newer);
    return true;
}

template <class T>
void SortOldestFirst(std::vector<std::shared_ptr<T>>& list) {
    const auto older = [](const auto& a, const auto& b) { return a->CreateTime < b->CreateTime; };
    if (!std::is_sorted(list.begin(), list.end(), older))
        std::sort(list.begin(), list.end(), older);
}

}  // namespace list_ops
