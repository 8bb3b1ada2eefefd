// The store object's record operations, catalogs, totals and language.
#include "store/data_center.h"

#include <gtest/gtest.h>

#include <set>

#include "data_center_fixture.h"

namespace {

// Returns the identities in list order, so comparing the result with a literal checks both which
// records are held and how they are sorted.
template <class List>
std::vector<std::int64_t> Ids(const List& list) {
    std::vector<std::int64_t> ids;
    for (const auto& r : list) ids.push_back(r->nID);
    return ids;
}

using Ids_t = std::vector<std::int64_t>;

}  // namespace

// Sets a language on the first object so that the fresh one can be told apart after the reset. The
// field is read through GetSaveData because GetNowLanguage would replace Max with a language taken
// from the device. The pointer in first is not used after the reset.
TEST_F(DataCenterTest, InstanceIsOneObjectUntilReset) {
    Data_Center* first = &Data_Center::Instance();
    EXPECT_EQ(first, &Data_Center::Instance());
    first->ChangeLanuage(enum_Language::CN, false);
    Data_Center::ResetInstance();
    EXPECT_EQ(Data_Center::Instance().GetSaveData().NowLanguae, enum_Language::Max);
}

// The second argument decides whether a change is also written: with true the save count rises by
// one, with false the list in memory changes and the count stays. Days 1, 3 and 2 for records 1, 2
// and 3 sort to 2, 3, 1.
TEST_F(DataCenterTest, SaveEquipmentReplacesOrAppendsThenSortsNewestFirst) {
    auto& dc = DC();
    dc.Save_EquipMent(Dated<Data_Equipment>(1, 1 * kDay), true);
    dc.Save_EquipMent(Dated<Data_Equipment>(2, 3 * kDay), true);
    dc.Save_EquipMent(Dated<Data_Equipment>(3, 2 * kDay), true);
    EXPECT_EQ(Ids(dc.GetAllEquipMent()), (Ids_t{2, 3, 1}));
    EXPECT_EQ(Saves(), 3);

    // A different object with identity 1 and a later date: it takes the place of the old record
    // instead of making a fourth, and day 9 moves it to the front. The lookup then returns this
    // very object, not a copy.
    auto edited = Dated<Data_Equipment>(1, 9 * kDay);
    edited->strName = "Skimmer";
    dc.Save_EquipMent(edited, true);
    EXPECT_EQ(Ids(dc.GetAllEquipMent()), (Ids_t{1, 2, 3}));
    EXPECT_EQ(dc.GetEquipMent(1), edited);
    EXPECT_EQ(dc.GetEquipMent(99), nullptr);

    dc.Save_EquipMent(nullptr, false);  // no record: nothing stored, nothing breaks
    EXPECT_EQ(dc.GetAllEquipMent().size(), 3u);
    // Date 0 puts record 4 last. The count stays at 4, which is the three additions and the one
    // replacement.
    dc.Save_EquipMent(Dated<Data_Equipment>(4, 0), false);
    EXPECT_EQ(Saves(), 4);
    dc.Del_EquipMent(2, true);
    dc.Del_EquipMent(99, false);
    EXPECT_EQ(Ids(dc.GetAllEquipMent()), (Ids_t{1, 3, 4}));
    EXPECT_EQ(Saves(), 5);
}

// Creatures are kept newest first and tanks oldest first, so the two lists must not share one sort
// order.
TEST_F(DataCenterTest, CreaturesAndTanksSortTheirOwnWay) {
    auto& dc = DC();
    dc.Save_Creature(Dated<Data_Creature>(1, 1 * kDay), true);
    dc.Save_Creature(Dated<Data_Creature>(2, 2 * kDay), true);
    EXPECT_EQ(Ids(dc.GetAllCreature()), (Ids_t{2, 1}));
    dc.Del_Creature(2, true);
    EXPECT_EQ(dc.GetCreature(2), nullptr);

    dc.Save_Aquarium(Dated<Data_Aquarium>(10, 5 * kDay), true);
    dc.Save_Aquarium(Dated<Data_Aquarium>(11, 1 * kDay), true);
    dc.Save_Aquarium(Dated<Data_Aquarium>(10, 5 * kDay), true);  // replaced
    EXPECT_EQ(Ids(dc.GetAllAquarium()), (Ids_t{11, 10}));        // oldest first
    EXPECT_TRUE(LogContains("准备存储 10"));
    EXPECT_TRUE(LogContains("已存在 覆盖 10"));
    // The message has two spaces before the identity, and the searched text has to carry both.
    EXPECT_TRUE(LogContains("不存在 新增  11"));
    EXPECT_NE(dc.GetAquarium(11), nullptr);
    dc.Del_Aquarium(11, true);
    EXPECT_EQ(dc.GetAquarium(11), nullptr);
}

// Callers hold the same shared records as the store, so an edit made through a held pointer is an
// edit of the stored record. Sorting may move the pointers but must not replace the objects behind
// them.
TEST_F(DataCenterTest, ListsAreLiveAndRecordsKeepTheirIdentityThroughSorts) {
    auto& dc = DC();
    auto held = Dated<Data_Creature>(1, 1 * kDay);  // a panel holds this record
    dc.Save_Creature(held, true);
    dc.Save_Creature(Dated<Data_Creature>(2, 2 * kDay), true);
    // The edit comes after both saves, so its text can reach the preferences only through the sort
    // call below, which therefore writes as well as sorts.
    held->strName = "edited in place";
    dc.SortCreatureList();
    EXPECT_EQ(dc.GetCreature(1)->strName, "edited in place");
    EXPECT_NE(Prefs().GetString("userdata_1").find("edited in place"), std::string::npos);
}

// The first holder of an identity keeps it and later duplicates are renumbered, with the list
// order left alone. In {7, 5, 6, 5, 5} the first 5 stays and the other two become 8 and 9, past
// the 7 already in use. At INT64_MAX the next number wraps round to INT64_MIN.
TEST_F(DataCenterTest, IdentityRepair) {
    struct Case {
        Ids_t before, after;
    };
    const Case cases[] = {
        {{5, 5, 5}, {5, 6, 7}},
        {{5, 6, 5}, {5, 6, 7}},
        {{7, 5, 6, 5, 5}, {7, 5, 6, 8, 9}},
        {{1, 2, 3}, {1, 2, 3}},
        {{INT64_MAX, INT64_MAX}, {INT64_MAX, INT64_MIN}},
    };
    for (const auto& c : cases) {
        auto& dc = DC();
        // These are references to the store's own lists. Filling them directly is what lets
        // duplicates in, since saving a record under an identity already held would replace the
        // earlier one.
        auto& equipment = dc.GetAllEquipMent();
        auto& creatures = dc.GetAllCreature();
        equipment.clear();
        creatures.clear();
        for (auto id : c.before) {
            equipment.push_back(Dated<Data_Equipment>(id, 0));
            creatures.push_back(Dated<Data_Creature>(id, 0));
        }
        // Taken afresh for each case because the count keeps growing over the loop. The two checks
        // write once each, hence the 2 added below.
        const int saves = Saves();
        dc.CheckEquipList();
        dc.CheckCreatureList();
        EXPECT_EQ(Ids(equipment), c.after);
        EXPECT_EQ(Ids(creatures), c.after);
        EXPECT_EQ(Saves(), saves + 2);  // written even when nothing changed
    }
}

// Values keep the order in which they were first set. The six writes are three sets, two removals
// and one clear, so setting 5 again and removing the absent 8 each count as a write too.
TEST_F(DataCenterTest, CreatureFilterHoldsEachValueOnceAndAlwaysWrites) {
    auto& dc = DC();
    dc.SetCreatureShow(5);
    dc.SetCreatureShow(5);
    dc.SetCreatureShow(1);
    EXPECT_EQ(dc.GetCreatureShow(), (std::vector<int>{5, 1}));
    dc.RemoveCreatureShow(5);
    dc.RemoveCreatureShow(8);
    EXPECT_EQ(dc.GetCreatureShow(), (std::vector<int>{1}));
    dc.ClearAllCreatureShow();
    EXPECT_TRUE(dc.GetCreatureShow().empty());
    EXPECT_EQ(Saves(), 6);
}

TEST_F(DataCenterTest, DefaultParameterSet) {
    auto& dc = DC();
    auto& set = dc.GetDefaultSetList();
    ASSERT_EQ(set.size(), 9u);
    const char* names[] = {"NH3", "NO2", "NO3", "PO4", "KH", "Mg", "Ca", "K", "PH"};
    // The three arrays run in parallel by index. The fractions carry the f suffix because the
    // comparison is exact: 0.02 as a double is not equal to 0.02f.
    const float max[] = {0.02f, 0.02f, 10, 0.03f, 7.5f, 1450, 440, 420, 8.4f};
    const float min[] = {0, 0, 0, 0, 6.5f, 1350, 420, 320, 7.8f};
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(set[i].bActive);
        EXPECT_EQ(set[i].strName, names[i]);
        EXPECT_EQ(set[i].MaxLimt, max[i]);
        EXPECT_EQ(set[i].MinLimt, min[i]);
    }
    EXPECT_EQ(&dc.GetDefaultSetList(), &set);  // the same records the second time
    EXPECT_EQ(Saves(), 0);                     // filling it writes nothing

    // The given list replaces the whole set, so nine records become three, and this call does
    // write. The checks fetch the list again instead of going through the earlier reference.
    dc.SetDefaultList({{true, "A", 1, 0}, {false, "B", 2, 1}, {true, "C", 3, 2}});
    EXPECT_EQ(dc.GetDefaultSetList().size(), 3u);
    EXPECT_EQ(dc.GetDefaultSetList()[1].strName, "B");
    EXPECT_EQ(Saves(), 1);
}

TEST_F(DataCenterTest, ParameterSetsAreSeparateCopies) {
    auto& dc = DC();
    auto tank1 = std::make_shared<Data_Aquarium>();
    auto tank2 = std::make_shared<Data_Aquarium>();
    // Records made on the same clock tick start with the same identity, so the second tank is
    // given its own by hand.
    tank2->nID = tank1->nID + 1;
    tank1->SetDataList = dc.GetDefaultSetList();
    tank2->SetDataList = dc.GetDefaultSetList();
    tank1->SetDataList[0].MaxLimt = 5;  // edited on one tank only
    EXPECT_EQ(tank2->SetDataList[0].MaxLimt, 0.02f);
    EXPECT_EQ(dc.GetDefaultSetList()[0].MaxLimt, 0.02f);
    // The store has to copy the list it is given. The edit of entry 1 on the tank comes after this
    // call and must not show in the defaults.
    dc.SetDefaultList(tank1->SetDataList);
    tank1->SetDataList[1].MaxLimt = 9;
    EXPECT_EQ(dc.GetDefaultSetList()[1].MaxLimt, 0.02f);
    // Source and target are the same list here. Clearing the target before reading a source passed
    // by reference would leave 0 records instead of 9.
    dc.SetDefaultList(dc.GetDefaultSetList());  // its own list
    EXPECT_EQ(dc.GetDefaultSetList().size(), 9u);
}

// Adding looks for the same object, not for an equal identity: salt added twice stays one record,
// yet both calls write, so an edit made in between is stored.
TEST_F(DataCenterTest, ConsumablesByObjectIdentity) {
    auto& dc = DC();
    auto salt = std::make_shared<Data_Consumables>();
    dc.AddConusemData(salt);
    salt->strNote = "edited";
    dc.AddConusemData(salt);
    ASSERT_EQ(dc.GetConsumableList().size(), 1u);
    EXPECT_EQ(Saves(), 2);
    EXPECT_NE(Prefs().GetString("userdata_1").find("edited"), std::string::npos);

    auto twin = std::make_shared<Data_Consumables>(*salt);  // same nID, another record
    dc.AddConusemData(twin);
    EXPECT_EQ(dc.GetConsumableList().size(), 2u);

    dc.RemoveConusemData(salt->nID + 1000);
    EXPECT_EQ(Saves(), 3);  // nothing removed, nothing written
    // Removes salt alone although twin was copied from it with the same identity. This is the
    // fourth write, after three additions.
    dc.RemoveConusemData(salt->nID);
    ASSERT_EQ(dc.GetConsumableList().size(), 1u);
    EXPECT_EQ(dc.GetConsumableList()[0], twin);
    EXPECT_EQ(Saves(), 4);
}

// The clock stands still, so records made one after the other are born with one identity; the
// add operations give each its own, and every record stays, findable by the identity it holds.
TEST_F(DataCenterTest, AddOperationsGiveEveryNewRecordItsOwnIdentity) {
    auto& dc = DC();
    // Counts distinct identities; the result equals the list's length only if no two records share
    // one.
    auto ids = [](const auto& list) {
        std::set<std::int64_t> unique;
        for (const auto& r : list) unique.insert(r->nID);
        return unique.size();
    };
    std::vector<std::shared_ptr<Data_Creature>> creatures(3);
    for (auto& c : creatures) c = std::make_shared<Data_Creature>();
    // The precondition of the whole test: if the records were not born with equal identities, the
    // checks below would pass without any renumbering.
    ASSERT_EQ(creatures[0]->nID, creatures[2]->nID);
    for (auto& c : creatures) dc.Add_Creature(c);
    EXPECT_EQ(dc.GetAllCreature().size(), 3u);
    EXPECT_EQ(ids(dc.GetAllCreature()), 3u);
    // The identity is read from the caller's own object after the add, so a new number must be set
    // on that object and not on a copy.
    for (auto& c : creatures) EXPECT_EQ(dc.GetCreature(c->nID), c);

    auto lamp = std::make_shared<Data_Equipment>();
    auto pump = std::make_shared<Data_Equipment>();
    dc.Add_EquipMent(lamp);
    dc.Add_EquipMent(pump);
    EXPECT_EQ(ids(dc.GetAllEquipMent()), 2u);
    EXPECT_EQ(dc.GetEquipMent(pump->nID), pump);

    auto reef = std::make_shared<Data_Aquarium>();
    auto nano = std::make_shared<Data_Aquarium>();
    dc.Add_Aquarium(reef);
    dc.Add_Aquarium(nano);
    EXPECT_EQ(ids(dc.GetAllAquarium()), 2u);

    auto salt = std::make_shared<Data_Consumables>();
    auto carbon = std::make_shared<Data_Consumables>();
    dc.AddConusemData(salt);
    dc.AddConusemData(carbon);
    EXPECT_EQ(ids(dc.GetConsumableList()), 2u);

    // A tank's tests and maintenance entries: a second entry of the same tick is added, not
    // put in the place of the first.
    auto first = std::make_shared<Data_CustomNode>();
    auto second = std::make_shared<Data_CustomNode>();
    // The entry goes into the tank passed in. That tank is already in the store, so the entries
    // are part of what is written later.
    dc.AddCustomNode(*reef, first);
    dc.AddCustomNode(*reef, second);
    EXPECT_EQ(reef->ValueList.size(), 2u);
    EXPECT_EQ(ids(reef->ValueList), 2u);
    auto change = std::make_shared<Data_Aquarium_Maintenance>();
    auto clean = std::make_shared<Data_Aquarium_Maintenance>();
    dc.AddMaintenance(*reef, change);
    dc.AddMaintenance(*reef, clean);
    EXPECT_EQ(reef->MaintenancesList.size(), 2u);
    EXPECT_EQ(ids(reef->MaintenancesList), 2u);

    // The written record holds them all after a restart.
    dc.SaveToLocal();
    Data_Center& again = Restart();
    ASSERT_TRUE(again.LoadSaveData());
    EXPECT_EQ(ids(again.GetAllCreature()), 3u);
    // Reef has two entries and nano none, so the sum over front and back is 2 whichever tank comes
    // first after loading.
    EXPECT_EQ(again.GetAllAquarium().front()->ValueList.size() +
                  again.GetAllAquarium().back()->ValueList.size(),
              2u);
}

// Each lookup is tried at its last valid index and one past it. With 13 equipment types, 12 still
// finds an entry and 13 falls back to "Other" or "Help"; for the 5 creature types the edge lies
// between 4 and 5.
TEST_F(DataCenterTest, CatalogLookups) {
    auto& dc = DC();
    EXPECT_EQ(dc.EquipMent_Type.size(), 13u);
    EXPECT_EQ(dc.EquipMent_Icon.size(), 13u);
    EXPECT_EQ(dc.Creature_Type.size(), 5u);
    EXPECT_EQ(dc.Aquarium_Type, (std::vector<std::string>{"66", "67", "68", "40"}));
    EXPECT_EQ(dc.GetEquipmentTypeName(0), "29");
    EXPECT_EQ(dc.GetEquipmentTypeName(11), "90");
    EXPECT_EQ(dc.GetEquipmentTypeName(12), "40");
    EXPECT_EQ(dc.GetEquipmentTypeName(13), "Other");
    EXPECT_EQ(dc.GeEquipMentIcon(6), "icon_proteinskimmer_256");
    EXPECT_EQ(dc.GeEquipMentIcon(13), "Help");
    EXPECT_EQ(dc.GeCreatureTypeName(4), "40");
    EXPECT_EQ(dc.GeCreatureTypeName(5), "Other");
    EXPECT_EQ(dc.GeCreatureIcon(2), "icon_wujizhui_256");
    EXPECT_EQ(dc.GeCreatureIcon(5), "Help");
    EXPECT_EQ(dc.GeCreatureIcon(-1), "Help");  // never crashes on a corrupt type
}

TEST_F(DataCenterTest, TotalsCountADeadAndSoldCreatureEverywhere) {
    auto& dc = DC();
    // One creature that is both dead and sold enters both groups: its 70 counts as dead cost and
    // again in the full cost of 70 + 5 = 75, and its sale price of 30 is not taken off either.
    auto both = Dated<Data_Creature>(1, 0);
    both->bDead = true;
    both->bSell = true;
    both->nPrice = 70;
    both->nSellPrice = 30;
    auto alive = Dated<Data_Creature>(2, 0);
    alive->nPrice = 5;
    dc.Save_Creature(both, false);
    dc.Save_Creature(alive, false);
    auto sold = Dated<Data_Equipment>(3, 0);
    sold->bSell = true;
    sold->nPrice = 100;
    sold->nSellPrice = 40;
    dc.Save_EquipMent(sold, false);
    // No price is set on this record or on the tank below, so the expected 160 and 23 depend on
    // the prices such records have when made.
    dc.Save_EquipMent(Dated<Data_Equipment>(4, 0), false);
    dc.Save_Aquarium(Dated<Data_Aquarium>(5, 0), false);

    EXPECT_EQ(dc.GetCreatureNum(), 2);
    EXPECT_EQ(dc.GetAllDeadCnt(), 1);
    EXPECT_EQ(dc.GetCreatureSellNum(), 1);
    EXPECT_EQ(dc.GetAllDeadCost(), 70);
    EXPECT_EQ(dc.GetCreatureCost(), 75);
    EXPECT_EQ(dc.GetCreatureSellPrice(), 30);
    EXPECT_EQ(dc.GetEquipMentCnt(), 2);
    EXPECT_EQ(dc.GetEquipSellNum(), 1);
    EXPECT_EQ(dc.GetEquipMentCost(), 160);
    EXPECT_EQ(dc.GetEquipSellPrice(), 40);
    EXPECT_EQ(dc.GetAquariumCnt(), 1);
    EXPECT_EQ(dc.GetAquariumCost(), 23);
}

// Each price fits in 32 bits but the sum of three, 6442450941, does not, so the totals must be
// added up and returned in a wider type. The 3LL makes the expected value a 64-bit product as
// well.
TEST_F(DataCenterTest, SumsBeyondThirtyTwoBitsShowTheTrueFigure) {
    auto& dc = DC();
    for (int i = 0; i < 3; ++i) {
        auto c = Dated<Data_Creature>(i, 0);
        c->nPrice = INT32_MAX;
        c->bDead = true;
        c->bSell = true;
        c->nSellPrice = INT32_MAX;
        dc.Save_Creature(c, false);
    }
    EXPECT_EQ(dc.GetCreatureCost(), 3LL * INT32_MAX);
    EXPECT_EQ(dc.GetAllDeadCost(), 3LL * INT32_MAX);
    EXPECT_EQ(dc.GetCreatureSellPrice(), 3LL * INT32_MAX);
}

TEST_F(DataCenterTest, NewestMaintenanceAndResultTimes) {
    auto& dc = DC();
    EXPECT_EQ(dc.GetNewestMaintenance(), TickNow());  // no entry anywhere: now
    EXPECT_EQ(dc.GetneNewestResult(), TickNow());
    auto tank1 = Dated<Data_Aquarium>(1, 0);
    auto tank2 = Dated<Data_Aquarium>(2, 1);
    // The entries are listed oldest first on purpose, so that finding identity 2 in front
    // afterwards shows that the query sorted the tank's own list. The newest time is taken over
    // all tanks: day 5 from the second beats day 3 from this one.
    tank1->MaintenancesList = {Dated<Data_Aquarium_Maintenance>(1, 1 * kDay),
                               Dated<Data_Aquarium_Maintenance>(2, 3 * kDay)};
    tank2->MaintenancesList = {Dated<Data_Aquarium_Maintenance>(3, 5 * kDay)};
    // Only this tank has results, so the search also has to get past the first tank's empty list.
    tank2->ValueList = {Dated<Data_CustomNode>(4, 2 * kDay), Dated<Data_CustomNode>(5, 4 * kDay)};
    dc.Save_Aquarium(tank1, false);
    dc.Save_Aquarium(tank2, false);
    EXPECT_EQ(dc.GetNewestMaintenance(), 5 * kDay);
    EXPECT_EQ(tank1->MaintenancesList[0]->nID, 2);  // the lists are left sorted
    EXPECT_EQ(dc.GetneNewestResult(), 4 * kDay);
    EXPECT_EQ(tank2->ValueList[0]->nID, 5);
}

TEST_F(DataCenterTest, LanguageFollowsTheDeviceUntilChosen) {
    struct Case {
        const char* device;
        enum_Language expected;
    };
    const Case cases[] = {
        {"English", enum_Language::EN},
        {"Japanese", enum_Language::EN},
        {"Chinese", enum_Language::CN},
        {"ChineseSimplified", enum_Language::CN},
        {"ChineseTraditional", enum_Language::CN},
    };
    for (const auto& c : cases) {
        // A resolved language sticks to the store object, so each case needs a new one, with the
        // device set before the language is first asked for.
        Data_Center::ResetInstance();
        platform::DeviceFacts facts;
        facts.language = c.device;
        platform::SetDevice(facts);
        auto& dc = DC();
        EXPECT_EQ(dc.GetNowLanguage(), c.expected) << c.device;
        EXPECT_EQ(dc.GetSaveData().NowLanguae, c.expected);  // resolved in memory
    }
    EXPECT_EQ(Saves(), 0);

    // Once resolved it no longer follows the device; the next write stores it.
    platform::DeviceFacts english;
    platform::SetDevice(english);
    // No reset comes before this, so it is still the store of the last case, resolved to CN from
    // ChineseTraditional.
    auto& dc = DC();
    EXPECT_EQ(dc.GetNowLanguage(), enum_Language::CN);
    dc.SaveToLocal();
    EXPECT_NE(Prefs().GetString("userdata_1").find("\"NowLanguae\":1"), std::string::npos);

    // Changes the language in memory only: the count stays at the 1 from SaveToLocal, and the same
    // call with true brings it to 2.
    dc.ChangeLanuage(enum_Language::EN, false);
    EXPECT_EQ(Saves(), 1);
    dc.ChangeLanuage(enum_Language::EN, true);
    EXPECT_EQ(Saves(), 2);
    EXPECT_EQ(dc.GetNowLanguage(), enum_Language::EN);
}
