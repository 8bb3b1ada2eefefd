// The water before a loss as tables: the readings of the 14 days before a death (both ends
// in, newest test first, parameter order within a test, unmeasured and inactive parameters
// left out), the out-of-band count of each loss, a creature in no tank, a loss without a test
// before it, and the list of losses newest death first.
#include "store/losses.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/tick.h"

namespace {

constexpr std::int64_t kDay = kTicksPerDay;
const std::int64_t kDeath = TicksFromDate(2026, 4, 10, 8, 0);

std::shared_ptr<Data_CustomNode> TestOn(std::int64_t when, std::optional<float> kh,
                                        std::optional<float> no3, float po4 = 0.05f) {
    auto test = std::make_shared<Data_CustomNode>();
    test->CreateTime = when;
    test->nID = when;
    test->VaidList[0] = kh.has_value();
    test->DataList[0] = kh.value_or(0);
    test->VaidList[1] = no3.has_value();
    test->DataList[1] = no3.value_or(0);
    test->DataList[2] = po4;  // PO4 is switched off: never a row
    return test;
}

std::shared_ptr<Data_Creature> Creature(const std::string& name, bool dead, std::int64_t died) {
    auto c = std::make_shared<Data_Creature>();
    c->strName = name;
    c->nID = died + (dead ? 1 : 2);
    c->bDead = dead;
    c->DeadTime = died;
    return c;
}

struct Fixture {
    LocalData data;
    std::shared_ptr<Data_Aquarium> reef = std::make_shared<Data_Aquarium>();
    std::shared_ptr<Data_Creature> tang, goby, wrasse, clown, alive;

    Fixture() {
        reef->nID = 1;
        reef->strName = "Reef";
        reef->SetDataList = {{true, "KH", 9, 7}, {true, "NO3", 0, 0}, {false, "PO4", 0.03f, 0}};
        reef->ValueList = {
            TestOn(kDeath + kDay, 12, 3),      // after the death: not before it
            TestOn(kDeath, 10, std::nullopt),  // the death's moment: in, above
            TestOn(kDeath - 3 * kDay, 8, 20),  // NO3 has no band: 20 is no loss
            TestOn(kDeath - 14 * kDay, 6, 4),  // exactly 14 days: in, below
            TestOn(kDeath - 15 * kDay, 2, 4),  // 15 days: out, not counted
        };
        tang = Creature("Tang", true, kDeath);
        goby = Creature("Goby", true, kDeath - 40 * kDay);     // in the tank, no test before
        wrasse = Creature("Wrasse", true, kDeath + 5 * kDay);  // in no tank
        clown = Creature("Clown", true, kDeath - 2 * kDay);
        alive = Creature("Alive", false, kDeath);
        data.AquariumList = {reef};
        data.CreatureList = {alive, goby, wrasse, clown, tang};
        for (const auto& c : {tang, goby, clown, alive}) reef->AddNode(c->nID, 0, 1, 0, 0);
    }
};

TEST(ReadingsBeforeTest, FourteenDaysNewestFirstInParameterOrder) {
    Fixture f;
    const auto rows = losses::ReadingsBefore(*f.reef, kDeath);
    struct Row {
        std::int64_t when;
        const char* name;
        float value;
        water::Mark mark;
        bool out;
    };
    const Row expected[] = {
        {kDeath, "KH", 10, water::Mark::Above, true},
        {kDeath - 3 * kDay, "KH", 8, water::Mark::None, false},
        {kDeath - 3 * kDay, "NO3", 20, water::Mark::Above, false},
        {kDeath - 14 * kDay, "KH", 6, water::Mark::Below, true},
        {kDeath - 14 * kDay, "NO3", 4, water::Mark::Above, false},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].when, expected[i].when);
        EXPECT_EQ(rows[i].name, expected[i].name);
        EXPECT_EQ(rows[i].reading.value, expected[i].value);
        EXPECT_EQ(rows[i].reading.mark, expected[i].mark);
        EXPECT_EQ(rows[i].outOfBand, expected[i].out);
    }
}

TEST(ReadingsBeforeTest, NoTestInTheDaysBefore) {
    Fixture f;
    EXPECT_TRUE(losses::ReadingsBefore(*f.reef, kDeath - 40 * kDay).empty());
    EXPECT_TRUE(losses::ReadingsBefore(Data_Aquarium{}, kDeath).empty());
}

TEST(LossRowsTest, EveryDeadCreatureNewestDeathFirstWithItsTankAndCount) {
    Fixture f;
    const auto rows = losses::LossRows(f.data);
    struct Row {
        const char* name;
        bool inTank;
        int out;
    };
    const Row expected[] = {
        {"Wrasse", false, 0},  // no tank
        {"Tang", true, 2},     // the death's moment and 14 days before; 15 days is not counted
        {"Clown", true, 2},    // two days earlier: its 14 days reach the 15-day-old test
        {"Goby", true, 0},     // no test in its 14 days
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(rows[i].creature->strName, expected[i].name);
        EXPECT_EQ(rows[i].tank != nullptr, expected[i].inTank);
        EXPECT_EQ(rows[i].outOfBand, expected[i].out);
    }
}

TEST(LossRowsTest, ACreatureInTwoTanksCountsTheFirst) {
    Fixture f;
    auto other = std::make_shared<Data_Aquarium>();
    other->nID = 0;
    other->SetDataList = f.reef->SetDataList;
    other->AddNode(f.tang->nID, 0, 1, 0, 0);
    f.data.AquariumList.insert(f.data.AquariumList.begin(), other);
    EXPECT_EQ(losses::TankOf(f.data, f.tang->nID), other);
    EXPECT_EQ(losses::LossRows(f.data)[1].outOfBand, 0);
    EXPECT_EQ(losses::TankOf(f.data, f.wrasse->nID), nullptr);
}

}  // namespace
