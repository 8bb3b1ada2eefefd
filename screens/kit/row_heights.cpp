/*
 * Keeps row heights beside a tree of their partial sums. Reset starts the rows at the estimate;
 * Set replaces one height and passes the difference up the tree, which Offset and RowAt then read.
 */
#include "screens/kit/row_heights.h"

#include <algorithm>

namespace kit {

void RowHeights::Reset(int count, int estimate) {
    count = std::max(0, count);
    estimate = std::max(1, estimate);
    heights_.assign(static_cast<std::size_t>(count), estimate);
    measured_.assign(static_cast<std::size_t>(count), false);
    measuredSum_ = 0;
    measuredCount_ = 0;
    // Built in one pass: each node takes its own value and hands its sum to its parent.
    tree_.assign(static_cast<std::size_t>(count) + 1, 0);
    for (int i = 1; i <= count; ++i) {
        tree_[static_cast<std::size_t>(i)] += estimate;
        // Adding the lowest set bit gives the parent: with 8 rows, node 6 covers rows 4 and 5 and
        // hands its sum to node 8.
        const int parent = i + (i & -i);
        if (parent <= count)
            tree_[static_cast<std::size_t>(parent)] += tree_[static_cast<std::size_t>(i)];
    }
}

void RowHeights::Add(int row, std::int64_t delta) {
    for (int i = row + 1; i <= Count(); i += i & -i) tree_[static_cast<std::size_t>(i)] += delta;
}

bool RowHeights::Set(int row, int height) {
    height = std::max(1, height);
    const auto at = static_cast<std::size_t>(row);
    if (!measured_[at]) {
        measured_[at] = true;
        ++measuredCount_;
        measuredSum_ += height;
    } else {
        // Measuring a row again replaces its share of the average instead of counting it twice.
        measuredSum_ += height - heights_[at];
    }
    if (heights_[at] == height) return false;
    Add(row, height - heights_[at]);
    heights_[at] = height;
    return true;
}

int RowHeights::Estimate(int fallback) const {
    if (measuredCount_ == 0) return std::max(1, fallback);
    return static_cast<int>(std::max<std::int64_t>(1, measuredSum_ / measuredCount_));
}

std::int64_t RowHeights::Offset(int row) const {
    std::int64_t sum = 0;
    for (int i = std::min(row, Count()); i > 0; i -= i & -i)
        sum += tree_[static_cast<std::size_t>(i)];
    return sum;
}

int RowHeights::RowAt(std::int64_t y) const {
    if (y < 0) return 0;
    // Descends the tree: the largest prefix whose sum stays at or below y.
    int at = 0;
    int step = 1;
    while (step * 2 <= Count()) step *= 2;
    std::int64_t rest = y;
    for (; step > 0; step /= 2) {
        const int next = at + step;
        // With heights 10, 20 and 30, y = 10 skips node 2 (30) and takes node 1 (10), giving row
        // 1: a boundary belongs to the row that starts there.
        if (next <= Count() && tree_[static_cast<std::size_t>(next)] <= rest) {
            at = next;
            rest -= tree_[static_cast<std::size_t>(next)];
        }
    }
    // Past the end the descent reaches Count(), which is no row.
    return std::min(at, Count() - 1);
}

}  // namespace kit
