// The one place for what screens show and how typed numbers read: the display forms as a
// table, and the number readers with ASCII and full-width input.
#include <gtest/gtest.h>

#include "core/tick.h"
#include "screens/kit/format.h"

namespace {

// Signs keep their place in these forms: the minus follows the dollar sign in "$-5". 3000000000 is
// past the 32-bit int range, so the whole-number form must carry a wider value. In the date the
// month stays unpadded while the minute 5 is padded to "05".
TEST(KitFormatTest, DisplayForms) {
    EXPECT_EQ(kit::Days(12), "12D");
    EXPECT_EQ(kit::Days(-10), "-10D");
    EXPECT_EQ(kit::Money(60), "$60");
    EXPECT_EQ(kit::Money(-5), "$-5");
    EXPECT_EQ(kit::Whole(3000000000LL), "3000000000");
    EXPECT_EQ(kit::Date(TicksFromDate(2026, 1, 31, 14, 5)), "2026/1/31/ 14:05");
}

struct FloatCase {
    float value;
    const char* measured;  // "0.###"
    const char* limit;     // "f2"
};

TEST(KitFormatTest, MeasuredValuesAndLimits) {
    // The float nearest 2.0005 lies slightly below it, about 2.00049996, so rounding the stored
    // value would give "2"; the expected "2.001" needs rounding from the short decimal reading.
    // -0.0004 rounds to zero and must lose its minus sign.
    const FloatCase cases[] = {
        {0.0f, "0", "0.00"},        {0.046f, "0.046", "0.05"},    {5.81f, "5.81", "5.81"},
        {74.7f, "74.7", "74.70"},   {-5.81f, "-5.81", "-5.81"},   {12.3456f, "12.346", "12.35"},
        {0.02f, "0.02", "0.02"},    {1450.0f, "1450", "1450.00"}, {7.5f, "7.5", "7.50"},
        {2.0005f, "2.001", "2.00"}, {0.0004f, "0", "0.00"},       {-0.0004f, "0", "0.00"},
        {9.9996f, "10", "10.00"},   {0.995f, "0.995", "1.00"},    {8.4f, "8.4", "8.40"},
    };
    for (const FloatCase& c : cases) {
        EXPECT_EQ(kit::Measured(c.value), c.measured) << c.value;
        EXPECT_EQ(kit::Limit(c.value), c.limit) << c.value;
    }
}

struct WholeCase {
    const char* typed;
    // nullopt marks refused input, which keeps it apart from a typed 0.
    std::optional<int> read;
};

TEST(KitFormatTest, WholeNumbersAsTyped) {
    // 2147483647 is the largest int, so one more must be refused, not wrapped. Blanks are dropped
    // at the ends but refuse the number inside it. The last literal is split because "\x93"
    // followed directly by 0 would read as one longer hex escape.
    const WholeCase cases[] = {
        {"30", 30},
        {" 7 ", 7},
        {"-3", -3},
        {"+4", 4},
        {"0", 0},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"12ab", std::nullopt},
        {"5.5", std::nullopt},
        {"1 000", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"\xEF\xBC\x93\xEF\xBC\x90", 30},                          // ３０
        {"\xEF\xBC\x8D\xEF\xBC\x97", -7},                          // －７
        {"\xE3\x80\x80\xEF\xBC\x91\xEF\xBC\x92\xE3\x80\x80", 12},  // full-width blanks around １２
        {"\xEF\xBC\x93"
         "0",
         30},  // a full-width and an ASCII digit
    };
    for (const WholeCase& c : cases) {
        EXPECT_EQ(kit::ReadWhole(QString::fromUtf8(c.typed)), c.read) << c.typed;
    }
}

struct DecimalCase {
    const char* typed;
    std::optional<float> read;
};

TEST(KitFormatTest, DecimalNumbersAsTyped) {
    // 1e99 exceeds the float range and is refused, not turned into infinity.
    const DecimalCase cases[] = {
        {"12.3456", 12.3456f},
        {"0.004", 0.004f},
        {"-3", -3.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1e3", 1000.0f},
        {" 7.5 ", 7.5f},
        {"7.5x", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"1,5", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1e99", std::nullopt},
        {"\xEF\xBC\x98\xEF\xBC\x8E\xEF\xBC\x92", 8.2f},               // ８．２
        {"\xEF\xBC\x8D\xEF\xBC\x90\xEF\xBC\x8E\xEF\xBC\x95", -0.5f},  // －０．５
    };
    for (const DecimalCase& c : cases) {
        // The comparison is exact, so each text must read to the very float its literal gives.
        EXPECT_EQ(kit::ReadDecimal(QString::fromUtf8(c.typed)), c.read) << c.typed;
    }
}

}  // namespace
