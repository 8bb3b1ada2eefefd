#pragma once
// Whether a record list already stands as the store keeps it: newest purchase first and no
// identity twice. Sorting such a list and repairing its identities would change nothing, so a
// list screen asks the store to do both (each a write of the whole save record) only when this
// is false. Plain C++.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace kit {

template <class T>
bool InStoredOrder(const std::vector<std::shared_ptr<T>>& list) {
    const bool sorted = std::is_sorted(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a->CreateTime > b->CreateTime;
    });
    if (!sorted) return false;
    std::unordered_set<std::int64_t> seen;
    seen.reserve(list.size() * 2);
    for (const auto& record : list)
        if (!seen.insert(record->nID).second) return false;
    return true;
}

}  // namespace kit
