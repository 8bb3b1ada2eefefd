// The icon picker's order: by the whole number each picture's name reads as.
#include "screens/pickers/picture_order.h"

#include <gtest/gtest.h>

using pickers::InPictureOrder;
using pickers::PictureNumber;

TEST(PictureOrderTest, NamesSortAsWholeNumbersAndTheRestCountAsZero) {
    EXPECT_EQ(InPictureOrder({"10", "2", "1"}), (std::vector<std::string>{"1", "2", "10"}));
    EXPECT_EQ(InPictureOrder({"3", "fish", "1", "0"}),
              (std::vector<std::string>{"fish", "0", "1", "3"}));
    EXPECT_EQ(PictureNumber("007"), 7);
    EXPECT_EQ(PictureNumber("-2"), -2);
    for (const char* notANumber : {"", "1.5", "12a", " 3", "99999999999999999999"})
        EXPECT_EQ(PictureNumber(notANumber), 0) << notANumber;
}
