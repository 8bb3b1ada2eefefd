#pragma once
// Water tests read against a tank's limits, in plain C++: the mark of a measured value, the
// limit band of a parameter, and the tests of a span of time. The test rows, the overview,
// the parameter chart and the readings before a loss all read a value the same way.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "records/data_aquarium.h"

namespace water {

// A measured value set against its parameter's limits.
enum class Mark { None, Above, Below };
struct Reading {
    bool measured = false;
    float value = 0;
    Mark mark = Mark::None;
};
// Slot `slot` of test, read against param: above the upper limit, or else below the lower; a
// value on a limit is not marked.
Reading ReadSlot(const Data_CustomNode& test, const Data_CustomDefine& param, std::size_t slot);

// A parameter whose limits are both 0 has no band: nothing it measures lies outside one.
bool HasBand(const Data_CustomDefine& param);
// A measured reading outside the band of a parameter that has one.
bool OutOfBand(const Reading& reading, const Data_CustomDefine& param);

// The slots of the active parameters of set, in the set's order.
std::vector<std::size_t> ActiveParameters(const std::vector<Data_CustomDefine>& set);

// The tests of a tank, oldest first (ties in the tank's own order).
std::vector<const Data_CustomNode*> OldestFirst(const Data_Aquarium& tank);
// Of tests (oldest first), the ones dated from `from` to `to`, both ends included.
std::vector<const Data_CustomNode*> Between(const std::vector<const Data_CustomNode*>& tests,
                                            std::int64_t from, std::int64_t to);
// Their places in tests: the first of them and one past the last.
std::pair<std::size_t, std::size_t> PlacesBetween(const std::vector<const Data_CustomNode*>& tests,
                                                  std::int64_t from, std::int64_t to);

}  // namespace water
