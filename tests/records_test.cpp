// The record types: constructors and the operations of a record on its own lists.
#include <gtest/gtest.h>

#include "data_center_fixture.h"
#include "records/local_data.h"

namespace {

// Builds a note with a chosen time and text. nID stays as the constructor set it, so the tests
// tell these notes apart by CreateTime and strNote.
std::shared_ptr<Data_Note> Note(std::int64_t time, std::string text) {
    auto note = std::make_shared<Data_Note>();
    note->CreateTime = time;
    note->strNote = std::move(text);
    return note;
}

}  // namespace

using RecordsTest = DataCenterTest;

// The clock is read once, before any record is built, and the ids are compared with it for
// equality. This holds only while TickNow() gives the same value until the last constructor has
// run.
TEST_F(RecordsTest, ConstructorsReadTheClockAndSetDefaults) {
    const std::int64_t now = TickNow();
    Data_Creature creature;
    EXPECT_EQ(creature.nID, now);
    EXPECT_EQ(creature.CreateTime, now);
    EXPECT_EQ(creature.DeadTime, now);
    EXPECT_EQ(creature.strName, "Smart");
    EXPECT_EQ(creature.strVariety, "Clownfish");
    EXPECT_EQ(creature.nPrice, 60);
    EXPECT_FALSE(creature.bDead);

    Data_Equipment item;
    EXPECT_EQ(item.nID, now);
    EXPECT_EQ(item.strName, "Vegetarian");
    EXPECT_EQ(item.strBrand, "OCEAN");
    EXPECT_EQ(item.strSpecifications, "100g");
    EXPECT_EQ(item.nPrice, 60);

    Data_Aquarium tank;
    EXPECT_EQ(tank.nPrice, 23);
    EXPECT_TRUE(tank.bShowDead);
    EXPECT_EQ(tank.GetCost(), 23);  // a new tank costs its own price

    Data_CustomNode test;
    // Both lists start with nine entries: values at zero, flags at true.
    EXPECT_EQ(test.DataList, std::vector<float>(9, 0.0f));
    EXPECT_EQ(test.VaidList, std::vector<bool>(9, true));

    Data_Aquarium_Maintenance entry;
    EXPECT_EQ(entry.nPercent, 20);
    EXPECT_EQ(entry.nWakeDay, 7);
    EXPECT_FALSE(entry.bShowNote);

    Data_Note note;
    EXPECT_EQ(note.nID, now);
    // A creature takes its CreateTime from the clock, but a note starts at 0, so whoever makes a
    // note has to set its time.
    EXPECT_EQ(note.CreateTime, 0);

    // The upper limit comes before the lower one in the argument list: 0.5 is the maximum, 0.1 the
    // minimum.
    Data_CustomDefine def(false, "NH3", 0.5f, 0.1f);
    EXPECT_FALSE(def.bActive);
    EXPECT_EQ(def.MaxLimt, 0.5f);
    EXPECT_EQ(def.MinLimt, 0.1f);
    EXPECT_TRUE(Data_CustomDefine().bActive);

    Data_Aquarium_Node node(1, 2, 1, 4, 5);
    EXPECT_EQ(node.nID, 1);
    EXPECT_EQ(node.ItemID, 2);
    EXPECT_EQ(node.nType, 1);
    EXPECT_EQ(node.ItemType, 4);
    EXPECT_EQ(node.nPrice, 5);
}

// DelNote finds a note by its CreateTime and stops at the first match. With times 5, 7, 7,
// deleting 7 removes "b" and leaves "a" and "c"; a time that no note has leaves the list as it
// was.
TEST_F(RecordsTest, DelNoteRemovesOnlyTheFirstNoteOfThatTime) {
    Data_Creature creature;
    creature.NotesList = {Note(5, "a"), Note(7, "b"), Note(7, "c")};
    creature.DelNote(7);
    ASSERT_EQ(creature.NotesList.size(), 2u);
    EXPECT_EQ(creature.NotesList[1]->strNote, "c");
    creature.DelNote(99);
    EXPECT_EQ(creature.NotesList.size(), 2u);

    Data_Equipment item;
    item.NotesList = {Note(1, "old"), Note(3, "new"), Note(2, "mid")};
    // SortNote puts the newest note first: times 1, 3, 2 become 3, 2, 1. Deleting time 3 then
    // moves "mid" to the front.
    item.SortNote();
    EXPECT_EQ(item.NotesList[0]->strNote, "new");
    EXPECT_EQ(item.NotesList[2]->strNote, "old");
    item.DelNote(3);
    EXPECT_EQ(item.NotesList[0]->strNote, "mid");
}

// A placement is identified by nID together with its kind (1 creature, 0 equipment), not by nID
// alone. The four calls therefore leave three nodes, in ascending ItemID order 10, 20, 30,
// whatever order they were added in.
TEST_F(RecordsTest, AddNodeKeepsOnePlacementPerKindAndSortsByItemId) {
    Data_Aquarium tank;
    tank.AddNode(100, 30, 1, 0, 60);
    tank.AddNode(100, 30, 1, 0, 60);  // the same creature again
    tank.AddNode(100, 10, 0, 2, 60);  // equipment with the same nID: another placement
    tank.AddNode(200, 20, 1, 1, 60);
    ASSERT_EQ(tank.NodeList.size(), 3u);
    EXPECT_EQ(tank.NodeList[0].ItemID, 10);
    EXPECT_EQ(tank.NodeList[1].ItemID, 20);
    EXPECT_EQ(tank.NodeList[2].ItemID, 30);
    EXPECT_EQ(tank.GetCreatureNum(), 2);
    EXPECT_EQ(tank.GetEquipNum(), 1);

    // Deletion needs the kind as well: equipment 100 goes while creature 100 stays.
    tank.DelNode(100, 0);
    EXPECT_EQ(tank.GetEquipNum(), 0);
    EXPECT_EQ(tank.GetCreatureNum(), 2);
    tank.DelNode(100, 0);  // nothing left of that kind
    EXPECT_EQ(tank.NodeList.size(), 2u);
}

TEST_F(RecordsTest, CheckNodeListKeepsTheFirstOfEachPairAndAlwaysWrites) {
    auto& dc = DC();
    Data_Aquarium tank;
    const Data_Aquarium_Node a(1, 10, 1, 0, 0), b(2, 20, 1, 0, 0), aAsEquipment(1, 10, 0, 0, 0);
    // The list is assigned directly because AddNode would not let the repeats in. Of the five
    // nodes the first a, b and aAsEquipment remain, in that order; aAsEquipment differs from a
    // only in nType.
    tank.NodeList = {a, a, b, aAsEquipment, a};
    tank.CheckNodeList();
    ASSERT_EQ(tank.NodeList.size(), 3u);
    EXPECT_EQ(tank.NodeList[0].nID, 1);
    EXPECT_EQ(tank.NodeList[0].nType, 1);
    EXPECT_EQ(tank.NodeList[1].nID, 2);
    EXPECT_EQ(tank.NodeList[2].nType, 0);
    // The save count goes up by one for each CheckNodeList call, so callers pay for a write even
    // when the list was already in order.
    EXPECT_EQ(Saves(), 1);
    EXPECT_TRUE(Prefs().HasKey("userdata_1"));

    tank.CheckNodeList();  // nothing repeated: it only writes
    EXPECT_EQ(tank.NodeList.size(), 3u);
    EXPECT_EQ(Saves(), 2);
    (void)dc;
}

// A node's cost is looked up in the data center by nID and kind each time it is asked for. The
// fish and the lamp share nID 11, so a lookup that ignored the kind would return the wrong price
// for one of them.
TEST_F(RecordsTest, CostsFollowTheItemsCurrentPrices) {
    auto& dc = DC();
    auto fish = std::make_shared<Data_Creature>();
    fish->nID = 11;
    fish->nPrice = 40;
    auto lamp = std::make_shared<Data_Equipment>();
    lamp->nID = 11;  // same identity, other kind
    lamp->nPrice = 300;
    dc.Save_Creature(fish, true);
    dc.Save_EquipMent(lamp, true);

    Data_Aquarium tank;
    tank.AddNode(11, 1, 1, 0, 999);  // the placement's own price is not used
    tank.AddNode(11, 2, 0, 3, 999);
    tank.AddNode(55, 3, 1, 0, 999);                // a creature that was deleted
    // Kind 7 is put straight into the list. It adds nothing to the cost and is not counted as a
    // creature.
    tank.NodeList.emplace_back(11, 4, 7, 0, 999);  // an unknown kind costs nothing
    EXPECT_EQ(tank.NodeList[0].GetCost(), 40);
    EXPECT_EQ(tank.NodeList[1].GetCost(), 300);
    EXPECT_EQ(tank.NodeList[2].GetCost(), 0);
    EXPECT_EQ(tank.NodeList[3].GetCost(), 0);
    EXPECT_EQ(tank.GetCost(), 23 + 40 + 300);
    EXPECT_EQ(tank.GetCreatureNum(), 2);  // the deleted creature still counts

    // The fish is changed through the same pointer that was saved, with no second save. The total
    // still moves from 363 to 368, so the data center holds this very object and not a copy.
    fish->nPrice = 45;  // price edited after placing
    fish->bDead = true;
    fish->bSell = true;  // dead and sold items still count while placed
    EXPECT_EQ(tank.GetCost(), 23 + 45 + 300);
}

// Four amounts of INT32_MAX, the tank's own price and three creatures, add up to 8589934588. That
// does not fit in 32 bits, so the sum has to be carried in a 64-bit type.
TEST_F(RecordsTest, TankCostDoesNotWrap) {
    auto& dc = DC();
    Data_Aquarium tank;
    tank.nPrice = INT32_MAX;
    for (int i = 0; i < 3; ++i) {
        auto c = std::make_shared<Data_Creature>();
        c->nID = 1000 + i;
        c->nPrice = INT32_MAX;
        dc.Save_Creature(c, false);
        // The placement price is 0, so the large amounts can only come from the saved creatures.
        tank.AddNode(c->nID, i, 1, 0, 0);
    }
    EXPECT_EQ(tank.GetCost(), 4LL * INT32_MAX);
}

// AddCustomNode looks for an entry with the same nID. If it finds one, it swaps it in place and
// leaves the order alone; otherwise it appends and sorts, newest first. Days 1, 3, 2 thus end as
// 3, 2, 1.
TEST_F(RecordsTest, TestEntriesReplaceInPlaceAndSortOnlyWhenAppended) {
    Data_Aquarium tank;
    tank.AddCustomNode(Dated<Data_CustomNode>(1, 1 * kDay));
    tank.AddCustomNode(Dated<Data_CustomNode>(3, 3 * kDay));
    tank.AddCustomNode(Dated<Data_CustomNode>(2, 2 * kDay));
    ASSERT_EQ(tank.ValueList.size(), 3u);
    EXPECT_EQ(tank.ValueList[0]->nID, 3);
    EXPECT_EQ(tank.ValueList[1]->nID, 2);
    EXPECT_EQ(tank.ValueList[2]->nID, 1);

    // The oldest entry redated to the newest time stays where it is.
    tank.AddCustomNode(Dated<Data_CustomNode>(1, 9 * kDay));
    EXPECT_EQ(tank.ValueList[2]->nID, 1);
    EXPECT_EQ(tank.ValueList[2]->CreateTime, 9 * kDay);
    // An explicit sort is what moves the redated entry: days 3, 2, 9 become 9, 3, 2.
    tank.SortValueList();
    EXPECT_EQ(tank.ValueList[0]->nID, 1);

    // SortFun is negative when its first argument is the newer entry, here day 9 against day 3,
    // and zero for equal times.
    EXPECT_LT(Data_Aquarium::SortFun(*tank.ValueList[0], *tank.ValueList[1]), 0);
    EXPECT_GT(Data_Aquarium::SortFun(*tank.ValueList[1], *tank.ValueList[0]), 0);
    EXPECT_EQ(Data_Aquarium::SortFun(*tank.ValueList[0], *tank.ValueList[0]), 0);

    tank.DelCustomNode(2);
    tank.DelCustomNode(77);
    EXPECT_EQ(tank.ValueList.size(), 2u);
}

// The newest entry is null for an empty log, so callers must check before using it.
TEST_F(RecordsTest, MaintenanceLogAndItsNewestEntry) {
    Data_Aquarium tank;
    EXPECT_EQ(tank.GetNewestMaintenacne(), nullptr);
    tank.AddMaintenace(Dated<Data_Aquarium_Maintenance>(1, 1 * kDay));
    tank.AddMaintenace(Dated<Data_Aquarium_Maintenance>(3, 3 * kDay));
    tank.AddMaintenace(Dated<Data_Aquarium_Maintenance>(2, 2 * kDay));
    EXPECT_EQ(tank.MaintenancesList[0]->nID, 1);  // adding never sorts

    auto replacement = Dated<Data_Aquarium_Maintenance>(3, 3 * kDay);
    replacement->strNote = "edited";
    // An entry with a known nID is replaced at its position, index 1, and the log does not grow.
    tank.AddMaintenace(replacement);
    EXPECT_EQ(tank.MaintenancesList.size(), 3u);
    EXPECT_EQ(tank.MaintenancesList[1]->strNote, "edited");

    // Asking for the newest entry also sorts the log itself, from ids 1, 3, 2 to 3, 2, 1. Indexes
    // taken before the call no longer point at the same entries.
    const auto newest = tank.GetNewestMaintenacne();
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->nID, 3);
    EXPECT_EQ(tank.MaintenancesList[1]->nID, 2);
    EXPECT_EQ(tank.MaintenancesList[2]->nID, 1);

    // Deletion goes by nID; 42 matches nothing and changes nothing.
    tank.DelMaintenance(2);
    tank.DelMaintenance(42);
    EXPECT_EQ(tank.MaintenancesList.size(), 2u);
}
