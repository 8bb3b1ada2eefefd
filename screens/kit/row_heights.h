#pragma once
// The vertical arithmetic of a long list: the height of every row (measured once the row has
// been shown, estimated before), where each row starts, and which row a position falls in.
// Plain C++; every operation but Reset takes time in the logarithm of the row count, so a
// list of 100,000 rows scrolls as lightly as one of ten.
#include <cstdint>
#include <vector>

namespace kit {

class RowHeights {
public:
    // count rows, each estimated at estimate pixels (at least 1); every row is unmeasured.
    void Reset(int count, int estimate);

    int Count() const { return static_cast<int>(heights_.size()); }
    int Height(int row) const { return heights_[static_cast<std::size_t>(row)]; }
    bool Measured(int row) const { return measured_[static_cast<std::size_t>(row)]; }
    // Records a row's measured height; true when it differs from what was held.
    bool Set(int row, int height);
    // The average of the measured heights, or fallback when none is measured.
    int Estimate(int fallback) const;

    // The sum of the heights of the rows before row (row may be Count()).
    std::int64_t Offset(int row) const;
    std::int64_t Total() const { return Offset(Count()); }
    // The row whose span [Offset, Offset + Height) holds y; 0 for y < 0 and Count() - 1 past
    // the end (Count() must be above 0).
    int RowAt(std::int64_t y) const;

private:
    void Add(int row, std::int64_t delta);

    std::vector<int> heights_;
    std::vector<bool> measured_;
    std::vector<std::int64_t> tree_;  // Fenwick sums over heights_, 1-based
    std::int64_t measuredSum_ = 0;
    int measuredCount_ = 0;
};

}  // namespace kit
