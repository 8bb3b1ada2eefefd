// The save record kept in pieces between saves: after every kind of change the text the store
// holds is the text a whole write gives, byte for byte. The check that guards every save in the
// tests is turned off here, so that a stale piece shows as a wrong stored text.
#include <functional>
#include <random>

#include "data_center_fixture.h"
#include "records/stored_form.h"

namespace {

// Changes the save record in many ways and compares the stored text with a fresh ToJson of the
// same record. The fixture fills the lists with dated records, a change goes through the store's
// own methods, and ExpectStoredIsWhole makes the comparison. One test walks a table of single
// changes, one applies random ones in sequence, and others cover restarts, texts written
// differently and the check itself. The checking switches of StoredFormCache are static and shared
// by all tests, so whoever turns one has to turn it back.
class SavePiecesTest : public DataCenterTest {
protected:
    void SetUp() override {
        DataCenterTest::SetUp();
        StoredFormCache::SetChecking(false);
        FillFixture();
    }
    void TearDown() override {
        // The switch outlives the fixture. Left off, later tests in the same process would save
        // without the check.
        StoredFormCache::SetChecking(true);
        DataCenterTest::TearDown();
    }

    // Enough creatures for several runs, some items and two tanks with tests, entries and
    // placements; then one whole save, from which later saves reuse pieces.
    void FillFixture() {
        Data_Center& dc = DC();
        std::int64_t t = 1000;
        // Three full runs and a partial one of 17, so that edits can fall in the first, a middle
        // or an unfilled run. Id and date are the same number, counting up from 1001.
        for (int i = 0; i < 3 * static_cast<int>(StoredFormCache::kRun) + 17; ++i) {
            auto c = Dated<Data_Creature>(++t, t);
            c->strName = "fish " + std::to_string(i);
            dc.GetAllCreature().push_back(c);
        }
        for (int i = 0; i < 40; ++i) dc.GetAllEquipMent().push_back(Dated<Data_Equipment>(++t, t));
        for (int i = 0; i < 2; ++i) {
            auto tank = Dated<Data_Aquarium>(++t, t);
            for (int k = 0; k < 5; ++k) {
                auto test = Dated<Data_CustomNode>(++t, t);
                test->DataList = {1.5f, 2.25f};
                test->VaidList = {true, false};
                tank->ValueList.push_back(test);
                tank->MaintenancesList.push_back(Dated<Data_Aquarium_Maintenance>(++t, t));
            }
            dc.GetAllAquarium().push_back(tank);
        }
        for (int i = 0; i < 5; ++i)
            dc.GetConsumableList().push_back(Dated<Data_Consumables>(++t, t));
        // The records were pushed straight into the lists, oldest first. Sorting brings the
        // creatures into the store's order, newest first, and stores the record as well.
        dc.SortCreatureList();
        dc.SortEquipList();
        // The changes take their dates from here, so a record dated ++next is newer than the whole
        // fixture.
        next_ = t;
    }

    // The text the store holds against a whole write of the record.
    void ExpectStoredIsWhole(const std::string& what) {
        const auto stored = Prefs().GetText(Data_Center::kSaveKey);
        ASSERT_TRUE(stored) << what;
        // Compared inside EXPECT_TRUE, so a failure names the change instead of printing two very
        // long texts.
        EXPECT_TRUE(*stored == ToJson(DC().GetSaveData())) << what << ": the stored text is stale";
    }

    std::shared_ptr<Data_Creature> Creature(std::size_t i) { return DC().GetAllCreature().at(i); }
    std::shared_ptr<Data_Aquarium> Tank(std::size_t i) { return DC().GetAllAquarium().at(i); }

    std::int64_t next_ = 0;
};

// One change to the record. The name appears in the failure message, and next is passed by
// reference so that each new record gets a date of its own.
struct Change {
    const char* name;
    std::function<void(Data_Center&, std::int64_t& next)> apply;
};

// An entry has to leave its change stored, since the text is compared right after apply. The
// indexes rely on the fixture's size: the highest, 300, needs at least 301 creatures, so kRun must
// be 95 or more (3 * 95 + 17 = 302).
const Change kChanges[] = {
    {"add a creature",
     [](Data_Center& dc, std::int64_t& next) {
         auto c = std::make_shared<Data_Creature>();
         c->CreateTime = ++next;
         dc.Add_Creature(c);
     }},
    {"add an old item, sorted into the middle",
     [](Data_Center& dc, std::int64_t&) {
         auto item = std::make_shared<Data_Equipment>();
         // Takes the date of the item halfway down the list of 40, so the new one is sorted in
         // there and the entries behind it shift.
         item->CreateTime = dc.GetAllEquipMent()[20]->CreateTime;
         dc.Add_EquipMent(item);
     }},
    {"add a tank",
     [](Data_Center& dc, std::int64_t&) { dc.Add_Aquarium(std::make_shared<Data_Aquarium>()); }},
    {"edit a creature in place",
     [](Data_Center& dc, std::int64_t&) {
         auto c = dc.GetAllCreature()[200];
         c->strName = "renamed";
         c->nPrice = 99;
         dc.Save_Creature(c, true);
     }},
    {"edit an item in place",
     [](Data_Center& dc, std::int64_t&) {
         auto item = dc.GetAllEquipMent()[3];
         item->strBrand = "brand";
         dc.Save_EquipMent(item, true);
     }},
    {"edit a tank in place",
     [](Data_Center& dc, std::int64_t&) {
         auto tank = dc.GetAllAquarium()[1];
         tank->strCapacity = "300 L";
         dc.Save_Aquarium(tank, true);
     }},
    {"change a creature's date, which moves it",
     [](Data_Center& dc, std::int64_t&) {
         auto c = dc.GetAllCreature()[300];
         // Older than the fixture's first date, 1001, so the creature moves from index 300 to the
         // end. Both the place it left and the place it enters must be written anew.
         c->CreateTime = 1;
         dc.Save_Creature(c, true);
     }},
    {"replace a creature by a copy",
     [](Data_Center& dc, std::int64_t&) {
         // The copy has the same nID but is another object. A piece kept for the old object must
         // not be used for it.
         auto copy = std::make_shared<Data_Creature>(*dc.GetAllCreature()[5]);
         copy->strSize = "12cm";
         dc.Save_Creature(copy, true);
     }},
    {"delete a creature in the middle of a run",
     [](Data_Center& dc, std::int64_t&) { dc.Del_Creature(dc.GetAllCreature()[130]->nID, true); }},
    {"delete the first item",
     [](Data_Center& dc, std::int64_t&) { dc.Del_EquipMent(dc.GetAllEquipMent()[0]->nID, true); }},
    {"delete a tank",
     [](Data_Center& dc, std::int64_t&) { dc.Del_Aquarium(dc.GetAllAquarium()[0]->nID, true); }},
    {"sort after dates changed",
     [](Data_Center& dc, std::int64_t&) {
         // Negating the dates turns the order round, so every creature has a new text and nearly
         // all have a new place.
         for (auto& c : dc.GetAllCreature()) c->CreateTime = -c->CreateTime;
         dc.SortCreatureList();
     }},
    {"a note on a creature",
     [](Data_Center& dc, std::int64_t& next) {
         auto c = dc.GetAllCreature()[7];
         auto note = std::make_shared<Data_Note>();
         note->CreateTime = ++next;
         note->strNote = "ate well";
         // The list is changed directly, which the store cannot notice. SaveChanged is told which
         // record's piece is out of date.
         c->NotesList.push_back(note);
         dc.SaveChanged(*c);
     }},
    {"a placement",
     [](Data_Center& dc, std::int64_t&) {
         auto tank = dc.GetAllAquarium()[0];
         const auto& c = *dc.GetAllCreature()[9];
         tank->AddNode(c.nID, c.CreateTime, 1, c.nType, c.nPrice);
         dc.SaveChanged(*tank);
     }},
    {"a placement's duplicates dropped",
     [](Data_Center& dc, std::int64_t&) {
         auto tank = dc.GetAllAquarium()[1];
         tank->NodeList.emplace_back(5, 5, 1, 0, 1);
         tank->NodeList.emplace_back(5, 5, 1, 0, 1);
         // No save call follows, so CheckNodeList itself has to see to it that the stored text
         // loses the duplicate.
         tank->CheckNodeList();
     }},
    {"a water test",
     [](Data_Center& dc, std::int64_t& next) {
         auto tank = dc.GetAllAquarium()[1];
         auto test = std::make_shared<Data_CustomNode>();
         test->CreateTime = ++next;
         test->DataList = {7.0f};
         test->VaidList = {true};
         dc.AddCustomNode(*tank, test);
         dc.SaveChanged(*tank);
     }},
    {"a maintenance entry changed",
     [](Data_Center& dc, std::int64_t&) {
         auto tank = dc.GetAllAquarium()[0];
         tank->MaintenancesList[2]->strClean = "glass";
         dc.SaveChanged(*tank);
     }},
    {"the newest maintenance looked up, which sorts the tanks' logs, then a save elsewhere",
     [](Data_Center& dc, std::int64_t&) {
         // The fixture pushes the logs oldest first, so a lookup that sorts them changes the
         // tanks' text without being an edit. SetCreatureShow touches no tank, and its save must
         // still write the new order.
         dc.GetNewestMaintenance();
         dc.GetAllAquarium()[1]->GetNewestMaintenacne();
         dc.SetCreatureShow(4);
     }},
    {"a parameter set",
     [](Data_Center& dc, std::int64_t&) {
         dc.SetDefaultList({{true, "KH", 8.0f, 7.0f}});
     }},
    {"the language",
     [](Data_Center& dc, std::int64_t&) { dc.ChangeLanuage(enum_Language::CN, true); }},
    {"the account fields",
     [](Data_Center& dc, std::int64_t&) {
         // These fields stand outside the record lists, so their text must be renewed while the
         // lists' pieces are reused.
         dc.SaveLoginState(true, "keeper@example.org", "pw");
         dc.SaveUpLoadTime(77);
     }},
    {"the creature filter", [](Data_Center& dc, std::int64_t&) { dc.SetCreatureShow(3); }},
    {"a consumable edited, added and removed",
     [](Data_Center& dc, std::int64_t& next) {
         auto kept = dc.GetConsumableList()[1];
         kept->strName = "salt";
         // A record already in the list is passed in again to store its edit.
         dc.AddConusemData(kept);
         auto added = std::make_shared<Data_Consumables>();
         added->CreateTime = ++next;
         dc.AddConusemData(added);
         dc.RemoveConusemData(dc.GetConsumableList()[0]->nID);
     }},
    {"a text that is not UTF-8",
     [](Data_Center& dc, std::int64_t&) {
         auto c = dc.GetAllCreature()[50];
         // The byte C3 opens a two-byte UTF-8 sequence, but a space follows. A piece and a whole
         // write must turn such a text into the same output. The space also ends the hex escape,
         // which would otherwise swallow the b.
         c->strNote = "bad \xC3 byte";
         dc.Save_Creature(c, true);
     }},
};

TEST_F(SavePiecesTest, EveryKindOfChangeStoresTheWholeText) {
    for (const Change& change : kChanges) {
        FillFixture();  // new records each time: the last change's records are replaced
        // Gives the new records their pieces, so the change that follows is a save that can reuse
        // them.
        DC().SaveToLocal();
        change.apply(DC(), next_);
        ExpectStoredIsWhole(change.name);
        // A later edit elsewhere reuses what this change left.
        auto other = Creature(0);
        // The comparison after the change alone could miss a piece that was left wrong for later.
        // This second save, of an unrelated creature, would bring it into the text.
        other->nSellPrice += 1;
        DC().Save_Creature(other, true);
        ExpectStoredIsWhole(std::string(change.name) + ", then another edit");
        // Empties the lists so that the next round's fill has the sizes and indexes the table
        // counts on.
        DC().GetAllCreature().clear();
        DC().GetAllEquipMent().clear();
        DC().GetAllAquarium().clear();
        DC().GetConsumableList().clear();
    }
}

TEST_F(SavePiecesTest, TheFileHoldsTheJoinedTextAfterARestart) {
    auto c = Creature(10);
    c->strName = "kept";
    DC().Save_Creature(c, true);
    ASSERT_TRUE(DC().WaitForSaves());
    // Taken before Restart, which replaces the Data_Center that DC() returns.
    const std::string expected = ToJson(DC().GetSaveData());
    Data_Center& again = Restart();
    ASSERT_TRUE(again.LoadSaveData());
    EXPECT_TRUE(ToJson(again.GetSaveData()) == expected);
    EXPECT_TRUE(Prefs().GetString(Data_Center::kSaveKey) == expected);

    // The first edits after loading store the text whole.
    auto first = again.GetAllCreature()[StoredFormCache::kRun + 3];
    first->strName = "after the restart";
    again.Save_Creature(first, true);
    ExpectStoredIsWhole("an edit after loading");
    again.Del_EquipMent(again.GetAllEquipMent().back()->nID, true);
    ExpectStoredIsWhole("a delete after loading");
}

// A stored text that is not as a whole write gives it still loads; its entries are not kept as
// they stand, so the first save writes the record whole.
TEST_F(SavePiecesTest, ALooseStoredTextIsWrittenWholeByTheFirstSave) {
    DC().SaveToLocal();
    const std::string whole = ToJson(DC().GetSaveData());
    // The closing quote belongs to the search text: without it \"fish 10\" and its like would
    // match as well.
    const std::string name = "\"strName\":\"fish 1\"";
    // The fixture's creatures have no notes, so the first such boundary after the name is the one
    // between two creatures. There is one, because the list runs newest first and fish 0 still
    // follows fish 1.
    const std::size_t boundary = whole.find("},{", whole.find(name));
    ASSERT_NE(boundary, std::string::npos);
    struct Loose {
        const char* what;
        std::string text;
    };
    auto replaced = [&](const std::string& from, const std::string& to) {
        // Works on a copy and changes the first match only, so each variant differs from the whole
        // text in one place.
        std::string text = whole;
        return text.replace(text.find(from), from.size(), to);
    };
    // Each variant still has to load, but differs from what ToJson writes. If such an entry were
    // kept as it was read, it would turn up in the next stored text and the comparison would fail.
    const Loose kLoose[] = {
        {"a blank between entries",
         std::string(whole).replace(boundary, 3, "}, {")},
        {"an unknown key", replaced(name, name + ",\"strColour\":\"red\"")},
        {"a key missing", replaced(name + ",", "")},
        {"a key given twice", replaced(name, name + "," + name)},
        {"a value of another kind", replaced(name, "\"strName\":7")},
        {"a null text", replaced(name, "\"strName\":null")},
        {"an entry that is no record", replaced("\"CreatureList\":[", "\"CreatureList\":[5,")},
    };
    for (const Loose& loose : kLoose) {
        Prefs().SetString(Data_Center::kSaveKey, loose.text);
        // Restart loads from the file, so the variant must be written out first.
        ASSERT_TRUE(Prefs().Flush());
        Data_Center& again = Restart();
        ASSERT_TRUE(again.LoadSaveData()) << loose.what;
        // An edit in another run than the loose entry's (the list runs newest first).
        auto other = again.GetAllCreature().front();
        other->nSellPrice += 1;
        again.Save_Creature(other, true);
        ExpectStoredIsWhole(loose.what);
    }
}

TEST_F(SavePiecesTest, AnEditNotMarkedIsCaughtByTheCheck) {
    // What the tests' check guards against: an entry changed in place without its mark.
    StoredFormCache::SetChecking(true);
    // A stale piece is normally fatal in tests. Here one is provoked, so for this save it is only
    // counted.
    StoredFormCache::SetStaleFatal(false);
    // The counter is shared by the whole process, so only its increase by one means anything.
    const int stale = StoredFormCache::StaleWrites();
    Creature(4)->strName = "changed behind the store's back";
    // Saves without touching the creatures, so the piece of creature 4 is reused with its old
    // name. The check finds the difference and writes the record whole.
    DC().SetCreatureShow(2);
    // Restored before the expectations, so a failing one cannot leave it off for other tests.
    StoredFormCache::SetStaleFatal(true);
    EXPECT_EQ(StoredFormCache::StaleWrites(), stale + 1);
    ExpectStoredIsWhole("the check's whole write");
}

TEST_F(SavePiecesTest, AThousandRandomOperationsEachStoreTheWholeText) {
    // A fixed seed repeats the same operations on every run with the same standard library, so a
    // step named in a failure can be found again.
    std::mt19937 random(29);
    auto pick = [&](std::size_t n) {
        // Gives 0 to n - 1 and needs n above 0: for 0 the unsigned n - 1 would wrap to the largest
        // value. The picks from a list are therefore guarded by empty().
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    Data_Center& dc = DC();
    for (int step = 0; step < 1000; ++step) {
        auto& creatures = dc.GetAllCreature();
        auto& tanks = dc.GetAllAquarium();
        // The 9 has to match the number of cases below; a case added without raising it would not
        // be reached.
        const int op = static_cast<int>(pick(9));
        std::string what = "step " + std::to_string(step) + " op " + std::to_string(op);
        switch (op) {
            case 0: {
                auto c = std::make_shared<Data_Creature>();
                // Dates from 0 to 4999 overlap the fixture's, which begin at 1001, so a new record
                // can land anywhere in the list, also beside one of the same date.
                c->CreateTime = static_cast<std::int64_t>(pick(5000));
                dc.Add_Creature(c);
                break;
            }
            case 1:
                if (!creatures.empty())
                    dc.Del_Creature(creatures[pick(creatures.size())]->nID, true);
                break;
            case 2:
                if (!creatures.empty()) {
                    auto c = creatures[pick(creatures.size())];
                    c->nPrice = static_cast<int>(pick(1000));
                    // The new date may move the creature to another run in the same save that
                    // changes its price.
                    c->CreateTime = static_cast<std::int64_t>(pick(5000));
                    dc.Save_Creature(c, true);
                }
                break;
            case 3:
                if (!creatures.empty()) {
                    auto c = creatures[pick(creatures.size())];
                    auto note = std::make_shared<Data_Note>();
                    note->strNote = "n" + std::to_string(step);
                    c->NotesList.push_back(note);
                    dc.SaveChanged(*c);
                }
                break;
            case 4: {
                auto item = std::make_shared<Data_Equipment>();
                item->CreateTime = static_cast<std::int64_t>(pick(5000));
                dc.Add_EquipMent(item);
                break;
            }
            case 5:
                if (!tanks.empty()) {
                    auto tank = tanks[pick(tanks.size())];
                    auto test = std::make_shared<Data_CustomNode>();
                    test->CreateTime = static_cast<std::int64_t>(pick(5000));
                    dc.AddCustomNode(*tank, test);
                    dc.SaveChanged(*tank);
                }
                break;
            case 6:
                // May choose the language already set; the stored text has to match then too.
                dc.ChangeLanuage(pick(2) ? enum_Language::CN : enum_Language::EN, true);
                break;
            case 7: {
                auto kept = std::make_shared<Data_Consumables>();
                kept->nWakeDay = static_cast<int>(step);
                dc.AddConusemData(kept);
                break;
            }
            case 8:
                // Every creature gets a new date at once, so no creature's old text may be reused.
                for (auto& c : creatures) c->CreateTime = static_cast<std::int64_t>(pick(5000));
                dc.SortCreatureList();
                break;
        }
        ExpectStoredIsWhole(what);
        // Stops at the first wrong text, since later steps build on it and would only repeat the
        // failure.
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace
