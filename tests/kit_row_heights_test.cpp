// The arithmetic of a long list: offsets, the row at a position, and measured heights, checked
// against a plain sum over a list with rows of several heights.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "screens/kit/row_heights.h"

namespace {

TEST(RowHeightsTest, OffsetsAndRowsAtPositionsFollowEveryMeasuredHeight) {
    kit::RowHeights heights;
    const int count = 1000;
    heights.Reset(count, 50);
    std::vector<int> plain(count, 50);
    EXPECT_EQ(heights.Total(), 50'000);
    EXPECT_EQ(heights.Estimate(7), 7) << "nothing measured yet";
    for (int i = 0; i < count; i += 7) {
        const int h = 30 + (i * 13) % 90;
        EXPECT_EQ(heights.Set(i, h), h != 50);
        plain[static_cast<std::size_t>(i)] = h;
    }
    EXPECT_FALSE(heights.Set(7, plain[7])) << "the same height again changes nothing";
    EXPECT_TRUE(heights.Measured(14));
    EXPECT_FALSE(heights.Measured(15));
    std::int64_t top = 0;
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(heights.Offset(i), top) << i;
        EXPECT_EQ(heights.RowAt(top), i);
        EXPECT_EQ(heights.RowAt(top + plain[static_cast<std::size_t>(i)] - 1), i);
        top += plain[static_cast<std::size_t>(i)];
    }
    EXPECT_EQ(heights.Total(), top);
    EXPECT_EQ(heights.RowAt(-5), 0);
    EXPECT_EQ(heights.RowAt(top + 1000), count - 1);
}

TEST(RowHeightsTest, EstimateIsTheAverageOfTheMeasured) {
    kit::RowHeights heights;
    heights.Reset(4, 10);
    heights.Set(0, 100);
    heights.Set(1, 50);
    EXPECT_EQ(heights.Estimate(10), 75);
    heights.Set(1, 150);  // measured again at another width
    EXPECT_EQ(heights.Estimate(10), 125);
    heights.Reset(0, 10);
    EXPECT_EQ(heights.Total(), 0);
}

}  // namespace
