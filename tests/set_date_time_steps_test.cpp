// The date-time picker's stepping rules and conversions, as tables.
#include <gtest/gtest.h>

#include "core/clock.h"
#include "screens/pickers/date_time_steps.h"

using pickers::ApplyStep;
using pickers::DateTimeFields;
using pickers::Step;

namespace {

// One row of the table: the fields before a press, the step, and the fields that must come out.
// The label serves only the failure text.
struct StepCase {
    const char* what;
    DateTimeFields before;
    Step step;
    DateTimeFields after;
};

// Does no checking, so a day the month lacks, such as 31 April, can be written down. Hour and
// minute default to zero, which lets the date rows leave them out.
DateTimeFields At(int y, int mo, int d, int h = 0, int mi = 0) { return {y, mo, d, h, mi}; }

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StepCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.what; }

class StepTable : public testing::TestWithParam<StepCase> {};

// Compares the whole set of fields, so a step that also moved a neighbouring field would fail.
TEST_P(StepTable, OnePressGivesTheNextValue) {
    const StepCase& c = GetParam();
    EXPECT_EQ(ApplyStep(c.before, c.step), c.after) << c.what;
}

// A field wraps within itself and carries into no other: 31 January plus a day is 1 January. Day
// steps wrap at the month's real length, while month and year steps leave the day alone. Hour
// digits are capped at 23: tens up from 19 would be 29 and gives 23, and tens down from 5 wraps to
// 25 and gives 23 too. The ones digit runs 0 to 3 in the twenties, 0 to 9 below.
const StepCase kSteps[] = {
    {"year up", At(2024, 5, 6), Step::YearUp, At(2025, 5, 6)},
    {"year 9999 up wraps to 1", At(9999, 5, 6), Step::YearUp, At(1, 5, 6)},
    {"year 1 down wraps to 9999", At(1, 5, 6), Step::YearDown, At(9999, 5, 6)},
    {"month 12 up wraps to 1", At(2024, 12, 6), Step::MonthUp, At(2024, 1, 6)},
    {"month 1 down wraps to 12", At(2024, 1, 6), Step::MonthDown, At(2024, 12, 6)},
    {"month up keeps a day the new month lacks", At(2024, 3, 31), Step::MonthUp, At(2024, 4, 31)},
    {"year up keeps 29 February", At(2024, 2, 29), Step::YearUp, At(2025, 2, 29)},
    {"day 31 January up wraps to 1", At(2024, 1, 31), Step::DayUp, At(2024, 1, 1)},
    {"day 1 February 2024 down gives 29", At(2024, 2, 1), Step::DayDown, At(2024, 2, 29)},
    {"day 1 February 2023 down gives 28", At(2023, 2, 1), Step::DayDown, At(2023, 2, 28)},
    {"day 1 February 2100 down gives 28", At(2100, 2, 1), Step::DayDown, At(2100, 2, 28)},
    {"day 1 February 2000 down gives 29", At(2000, 2, 1), Step::DayDown, At(2000, 2, 29)},
    {"day 31 April down gives 30", At(2024, 4, 31), Step::DayDown, At(2024, 4, 30)},
    {"hour 19 tens up gives 23", At(1, 1, 1, 19), Step::Hour1Up, At(1, 1, 1, 23)},
    {"hour 12 tens up gives 22", At(1, 1, 1, 12), Step::Hour1Up, At(1, 1, 1, 22)},
    {"hour 23 tens up gives 3", At(1, 1, 1, 23), Step::Hour1Up, At(1, 1, 1, 3)},
    {"hour 5 tens down gives 23", At(1, 1, 1, 5), Step::Hour1Down, At(1, 1, 1, 23)},
    {"hour 15 tens down gives 5", At(1, 1, 1, 15), Step::Hour1Down, At(1, 1, 1, 5)},
    {"hour 23 ones up gives 20", At(1, 1, 1, 23), Step::Hour2Up, At(1, 1, 1, 20)},
    {"hour 20 ones down gives 23", At(1, 1, 1, 20), Step::Hour2Down, At(1, 1, 1, 23)},
    {"hour 19 ones up gives 10", At(1, 1, 1, 19), Step::Hour2Up, At(1, 1, 1, 10)},
    {"hour 10 ones down gives 19", At(1, 1, 1, 10), Step::Hour2Down, At(1, 1, 1, 19)},
    {"hour 8 ones up gives 9", At(1, 1, 1, 8), Step::Hour2Up, At(1, 1, 1, 9)},
    {"minute 59 tens up gives 9", At(1, 1, 1, 0, 59), Step::Minute1Up, At(1, 1, 1, 0, 9)},
    {"minute 50 tens up gives 0", At(1, 1, 1, 0, 50), Step::Minute1Up, At(1, 1, 1, 0, 0)},
    {"minute 42 tens up gives 52", At(1, 1, 1, 0, 42), Step::Minute1Up, At(1, 1, 1, 0, 52)},
    {"minute 5 tens down gives 55", At(1, 1, 1, 0, 5), Step::Minute1Down, At(1, 1, 1, 0, 55)},
    {"minute 59 ones up gives 50", At(1, 1, 1, 0, 59), Step::Minute2Up, At(1, 1, 1, 0, 50)},
    {"minute 50 ones down gives 59", At(1, 1, 1, 0, 50), Step::Minute2Down, At(1, 1, 1, 0, 59)},
    {"hour steps leave the minute alone", At(2024, 6, 7, 14, 37), Step::Hour2Up,
     At(2024, 6, 7, 15, 37)},
};

// No name generator is given, so a test's name ends in the row's index; inserting a row renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(Picker, StepTable, testing::ValuesIn(kSteps));

// Stepping can leave a day such as 31 April standing, so this check is what tells such fields from
// a real date.
TEST(PickerDate, ValidityRefusesDaysTheMonthLacks) {
    EXPECT_FALSE(pickers::IsValid(At(2024, 4, 31)));
    EXPECT_FALSE(pickers::IsValid(At(2023, 2, 29)));
    EXPECT_TRUE(pickers::IsValid(At(2024, 2, 29)));
    EXPECT_TRUE(pickers::IsValid(At(2024, 4, 30)));
    EXPECT_FALSE(pickers::IsValid(At(0, 0, 0)));  // the fields of a picker never opened
}

TEST(PickerDate, TickStampZeroIsTheFirstMinute) {
    EXPECT_EQ(pickers::FieldsFromTicks(0), At(1, 1, 1, 0, 0));
    EXPECT_EQ(pickers::TicksFromFields(At(1, 1, 1, 0, 0)), 0);
}

TEST(PickerDate, SecondsAreDroppedGoingIn) {
    // The 64-bit type matters: 877 minutes come to 526,200,000,000 ticks, far beyond 32 bits.
    constexpr std::int64_t kMinute = 60 * core::kTicksPerSecond;
    // 2026-01-31 14:37:52.5 and back to 14:37:00.
    const std::int64_t day = pickers::TicksFromFields(At(2026, 1, 31));
    const std::int64_t ticks =
        day + (14 * 60 + 37) * kMinute + 52 * core::kTicksPerSecond + 5'000'000;
    EXPECT_EQ(pickers::FieldsFromTicks(ticks), At(2026, 1, 31, 14, 37));
    EXPECT_EQ(pickers::TicksFromFields(At(2026, 1, 31, 14, 37)), day + (14 * 60 + 37) * kMinute);
}

// The epoch ties the conversion to a constant from outside the picker. A round trip alone would
// also pass if both directions were off by the same amount.
TEST(PickerDate, ConversionAgreesWithTheUnixEpochAndRoundTrips) {
    EXPECT_EQ(pickers::TicksFromFields(At(1970, 1, 1)), core::kUnixEpochTicks);
    // The dates sit around leap days, in century years with and without one, and at the last year
    // the picker offers. They are whole minutes, since seconds would not survive the trip.
    for (const DateTimeFields& f :
         {At(2000, 2, 29, 23, 59), At(2024, 12, 31, 0, 1), At(9999, 12, 31, 23, 59),
          At(1600, 3, 1, 12, 0), At(1900, 2, 28, 6, 30)}) {
        EXPECT_EQ(pickers::FieldsFromTicks(pickers::TicksFromFields(f)), f);
    }
}

}  // namespace
