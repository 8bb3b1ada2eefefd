// Loading, migrating and writing the save record, the password's place, and the account and
// first-use fields, on the real SQLite preference store.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>

#include "data_center_fixture.h"
#include "platform/credential_store.h"
#include "records/stored_form.h"
#include "store/password_text.h"

namespace {

constexpr char kEmptyRecord[] =
    R"({"NowLanguae":2,"IsLogin":false,"strAccount":"","strPassword":"","LastSaveTime":0,)"
    R"("bValidData":false,"FirstLoginTime":0,"DefaultList":[],"EquipMentList":[],)"
    R"("CreatureShow":[],"CreatureList":[],"AquariumList":[],"ConsumablesList":[]})";

}  // namespace

class PersistenceTest : public DataCenterTest {
protected:
    // The save record as another connection to the store's file reads it.
    std::string StoredOnDisk() const {
        sqlite3* db = nullptr;
        std::string text;
        if (sqlite3_open_v2((dir_ / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'userdata_1'", -1, &stmt,
                               nullptr);
            if (stmt && sqlite3_step(stmt) == SQLITE_ROW)
                text.assign(static_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                            sqlite3_column_bytes(stmt, 0));
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return text;
    }
    // Polls the file for a while (ten seconds at most): the store's writer is on its way.
    bool StoredOnDiskSoon(const std::string& text) const {
        for (int tries = 0; tries < 1000; ++tries) {
            if (StoredOnDisk() == text) return true;
            usleep(10'000);
        }
        return false;
    }
};

TEST_F(PersistenceTest, FirstStartReadsNothingAndWritesNothing) {
    auto& dc = DC();
    EXPECT_FALSE(dc.LoadSaveData());
    EXPECT_TRUE(Prefs().Keys().empty());
    EXPECT_EQ(dc.GetStoredJson(), kEmptyRecord);

    // The dashboard's first refresh records the first-use time once.
    const std::int64_t first = dc.GetFirstLoginTime();
    EXPECT_EQ(first, TickNow());
    EXPECT_EQ(Saves(), 1);
    clock_->Advance(kDay);
    EXPECT_EQ(dc.GetFirstLoginTime(), first);
    EXPECT_EQ(Saves(), 1);

    auto& again = Restart();
    EXPECT_TRUE(again.LoadSaveData());
    EXPECT_EQ(again.GetFirstLoginTime(), first);
    EXPECT_TRUE(LogContains("LoadSaveData ok : {\"NowLanguae\""));
}

TEST_F(PersistenceTest, SaveToLocalWritesTheWholeRecordAndLogsIt) {
    auto& dc = DC();
    auto fish = std::make_shared<Data_Creature>();
    fish->strName = "小丑鱼";
    dc.Save_Creature(fish, true);
    const std::string stored = Prefs().GetString("userdata_1");
    EXPECT_EQ(stored, dc.GetStoredJson());
    EXPECT_TRUE(LogContains("Save To Local : " + stored));

    // Durable: a new run on the same folder reads it field for field.
    auto& again = Restart();
    ASSERT_TRUE(again.LoadSaveData());
    ASSERT_EQ(again.GetAllCreature().size(), 1u);
    EXPECT_EQ(again.GetAllCreature()[0]->strName, "小丑鱼");
    EXPECT_EQ(again.GetAllCreature()[0]->nID, fish->nID);
    EXPECT_EQ(again.GetStoredJson(), stored);
}

TEST_F(PersistenceTest, EmptyStoredTextGivesANewRecordAndLogsIt) {
    Prefs().SetString("userdata_1", "");
    Prefs().Flush();
    auto& dc = DC();
    EXPECT_TRUE(dc.LoadSaveData());
    EXPECT_EQ(dc.GetStoredJson(), kEmptyRecord);
    EXPECT_TRUE(LogContains(std::string("LoadSaveData ok : ") + kEmptyRecord));
}

TEST_F(PersistenceTest, LegacySaveIsMigratedOnce) {
    const std::int64_t t = 637'500'000'000'000'000;
    const std::string legacy =
        R"({"IsLogin":false,"EquipMentList":[{"CreateTime":)" + std::to_string(t) +
        R"(,"strName":"Lamp","NotesList":[{"CreateTime":7,"strNote":"n"}]},{"CreateTime":)" +
        std::to_string(t) +
        R"(}],"CreatureList":[{"CreateTime":5}],)"
        R"("AquariumList":[{"CreateTime":3,"NodeList":[{"ItemID":)" +
        std::to_string(t) +
        R"(,"nType":0}],"ValueList":[{"CreateTime":11}],)"
        R"("MaintenancesList":[{"CreateTime":13}]}],"ConsumablesList":[{"CreateTime":17}]})";
    Prefs().SetString("userdata", legacy);
    Prefs().Flush();

    auto& dc = DC();
    ASSERT_TRUE(dc.LoadSaveData());
    EXPECT_FALSE(Prefs().HasKey("userdata"));
    ASSERT_TRUE(Prefs().HasKey("userdata_1"));
    const auto& items = dc.GetAllEquipMent();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->nID, t);
    EXPECT_EQ(items[1]->nID, t);  // equal times give equal identities until the repair
    EXPECT_EQ(items[0]->NotesList[0]->nID, 7);
    EXPECT_EQ(dc.GetAllCreature()[0]->nID, 5);
    const auto& tank = *dc.GetAllAquarium()[0];
    EXPECT_EQ(tank.nID, 3);
    EXPECT_EQ(tank.ValueList[0]->nID, 11);
    EXPECT_EQ(tank.MaintenancesList[0]->nID, 13);
    EXPECT_EQ(tank.NodeList[0].nID, 0);  // placements are left alone
    // The placement's item is found by the identity the overview fills in from ItemID.
    EXPECT_NE(dc.GetEquipMent(tank.NodeList[0].ItemID), nullptr);
    // Consumables keep the identity they were read with: the time of reading.
    EXPECT_GE(dc.GetConsumableList()[0]->nID, TickNow());
    EXPECT_LT(dc.GetConsumableList()[0]->nID, TickNow() + kTicksPerSecond);

    dc.CheckEquipList();
    EXPECT_EQ(items[1]->nID, t + 1);

    // The migrated copy is what the next run reads.
    auto& again = Restart();
    ASSERT_TRUE(again.LoadSaveData());
    EXPECT_EQ(again.GetAllEquipMent()[0]->nID, t);
    EXPECT_EQ(again.GetAllEquipMent()[0]->strName, "Lamp");
}

TEST_F(PersistenceTest, CurrentKeyWinsOverLegacyKey) {
    Prefs().SetString("userdata_1", R"({"strAccount":"current"})");
    Prefs().SetString("userdata", R"({"strAccount":"legacy"})");
    Prefs().Flush();
    auto& dc = DC();
    ASSERT_TRUE(dc.LoadSaveData());
    EXPECT_EQ(dc.GetEmail(), "current");
    EXPECT_EQ(Prefs().GetString("userdata"), R"({"strAccount":"legacy"})");
}

TEST_F(PersistenceTest, EmptyLegacyTextKeepsTheLegacyKey) {
    Prefs().SetString("userdata", "");
    Prefs().Flush();
    auto& dc = DC();
    EXPECT_TRUE(dc.LoadSaveData());
    EXPECT_TRUE(Prefs().HasKey("userdata"));
    EXPECT_FALSE(Prefs().HasKey("userdata_1"));
}

TEST_F(PersistenceTest, PasswordMovesToTheCredentialStore) {
    Prefs().SetString("userdata_1",
                      R"({"IsLogin":true,"strAccount":"a@b.c","strPassword":"s3cret-pw"})");
    Prefs().Flush();
    auto& dc = DC();
    ASSERT_TRUE(dc.LoadSaveData());
    EXPECT_EQ(dc.GetPassWorld(), "s3cret-pw");
    EXPECT_EQ(platform::Credentials().Read(Data_Center::kPasswordKey), "s3cret-pw");
    const std::string stored = Prefs().GetString("userdata_1");
    EXPECT_EQ(stored.find("s3cret-pw"), std::string::npos);
    EXPECT_NE(stored.find(R"("strPassword":"")"), std::string::npos);
    EXPECT_NE(stored.find(R"("IsLogin":true)"), std::string::npos);
    EXPECT_FALSE(LogContains("s3cret-pw"));
    EXPECT_TRUE(LogContains("LoadSaveData ok : "));

    // A password a caller put back into the record is never written either.
    auto& live = const_cast<LocalData&>(dc.GetSaveData());
    live.strPassword = "other-pw";
    dc.SaveToLocal();
    EXPECT_EQ(Prefs().GetString("userdata_1").find("other-pw"), std::string::npos);
    EXPECT_EQ(dc.GetPassWorld(), "other-pw");
    EXPECT_FALSE(LogContains("other-pw"));

    // The next run reads it from the credential store.
    EXPECT_EQ(Restart().GetPassWorld(), "other-pw");
}

// However a stored text holds a password (a key given twice, spelled with escapes, with blanks
// around the colon in a text that cannot be read, inside a value no record reads, under the
// legacy key), after loading no stored text and no log line holds it. A text that cannot be read
// is the one exception: it stays under its key, as it was, until the next save replaces it.
TEST_F(PersistenceTest, APasswordInAStoredTextIsNeverKeptNorLogged) {
    struct Case {
        const char* key;
        std::string text;
        const char* secret;
        bool loads;
        const char* password = nullptr;  // what the credential store then holds, when given
        const char* kept = nullptr;      // the kept unreadable copy, when the text is one
    };
    const Case cases[] = {
        {"userdata_1", R"({"strPassword":"hidden-pw","strPassword":""})", "hidden-pw", true},
        {"userdata_1", R"({"strPassw\u006frd":"escaped-pw","strPassword":"","IsLogin":true})",
         "escaped-pw", true},
        {"userdata_1", R"({"Unknown":{"list":[{"strPassword":"deep-pw"}]},"IsLogin":true})",
         "deep-pw", true},
        {"userdata_1",
         R"({"CreatureList":[{"strPassword":"in-a-record"}],"CreatureShow":[{"strPassword":"x-pw"}]})",
         "-pw", true},
        {"userdata_1", R"({"IsLogin":true,"strPassword":"pw-s\"ecret","strName":"Tang",)", "ecret",
         false, nullptr, R"({"IsLogin":true,"strPassword":"","strName":"Tang",)"},
        {"userdata_1", R"({"IsLogin":true,"str\u0050assword" : "hunter2","strName":"Tang",)",
         "hunter2", false, nullptr, R"({"IsLogin":true,"str\u0050assword" : "","strName":"Tang",)"},
        {"userdata", R"({"strPassword":"old-pw","EquipMentList":[]})", "old-pw", true, "old-pw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto& dc = Restart();
        Prefs().DeleteAll();
        Prefs().SetString(c.key, c.text);
        Prefs().Flush();
        log_.clear();
        EXPECT_EQ(dc.LoadSaveData(), c.loads);
        ASSERT_TRUE(dc.WaitForSaves());
        const auto expectNoSecret = [&] {
            for (const std::string& key : Prefs().Keys()) {
                if (c.kept && key == c.key) continue;
                EXPECT_EQ(Prefs().GetString(key).find(c.secret), std::string::npos) << key;
            }
        };
        expectNoSecret();
        EXPECT_FALSE(LogContains(c.secret));
        if (c.password) EXPECT_EQ(dc.GetPassWorld(), c.password);
        if (c.kept) {
            EXPECT_EQ(Prefs().GetString(std::string(c.key) + ".unreadable"), c.kept);
            EXPECT_EQ(Prefs().GetString(c.key), c.text);
        }
        // And on the disk: the next run reads no password either.
        Restart();
        expectNoSecret();
    }
}

// The kept copy of a text that cannot be read: every value of a key that reads as the password
// field is blanked, and nothing else changes.
TEST(PasswordText, ValuesOfThePasswordKeyAreBlanked) {
    struct Case {
        const char* text;
        const char* blanked;
    };
    const Case cases[] = {
        {R"({"strPassword":"pw"})", R"({"strPassword":""})"},
        {R"({"strPassword" : "hunter2", "a":1)", R"({"strPassword" : "", "a":1)"},
        {"{\"strPassword\"\t:\n\"pw\"}", "{\"strPassword\"\t:\n\"\"}"},
        {R"({"\u0073tr\u0050assw\u006Frd":"pw"})", R"({"\u0073tr\u0050assw\u006Frd":""})"},
        {R"({"strPassword":"a\"b\\","next":"strPassword"})",
         R"({"strPassword":"","next":"strPassword"})"},
        {R"({"strPassword":12345,"x":true})", R"({"strPassword":"","x":true})"},
        {R"({"strPassword":"cut off here)", R"({"strPassword":"")"},
        {R"({"strPassword":"a"},{"strPassword":"b")", R"({"strPassword":""},{"strPassword":"")"},
        {R"({"strNote":"strPassword","strPasswords":"x","strPassword2":"y"})",
         R"({"strNote":"strPassword","strPasswords":"x","strPassword2":"y"})"},
        {R"("strPassword":)", R"("strPassword":)"},
        {R"({"strPassword":{"a":"b"}})", R"({"strPassword":{"a":"b"}})"},
    };
    for (const Case& c : cases) EXPECT_EQ(WithoutPasswordValues(c.text), c.blanked) << c.text;
}

// A save reaches the disk on its own: another connection to the file finds the record soon
// after the save returned, without anyone waiting for the store; after a wait, at once.
TEST_F(PersistenceTest, ASaveReachesTheDiskWithoutWaiting) {
    auto& dc = DC();
    auto fish = std::make_shared<Data_Creature>();
    fish->strName = "Durable";
    dc.Save_Creature(fish, true);
    const std::string saved = Prefs().GetString("userdata_1");
    EXPECT_NE(saved.find("\"Durable\""), std::string::npos);
    EXPECT_TRUE(StoredOnDiskSoon(saved));

    fish->strName = "Waited for";
    dc.SaveToLocal();
    ASSERT_TRUE(dc.WaitForSaves());
    EXPECT_EQ(StoredOnDisk(), Prefs().GetString("userdata_1"));
}

// A save that does not reach the disk is told once per run; a store that was kept aside at
// opening, once, with where it went.
TEST_F(PersistenceTest, WhatTheUserMustBeToldIsToldOnce) {
    auto& dc = DC();
    EXPECT_FALSE(dc.TakeUserNotice().has_value());
    // Another connection holds the database: the save waits, then fails.
    {
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open((dir_ / "prefs.sqlite").c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        dc.Save_Creature(std::make_shared<Data_Creature>(), true);
        EXPECT_FALSE(dc.WaitForSaves());
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
    }
    const auto failed = dc.TakeUserNotice();
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->key, Data_Center::kSaveFailedNotice);
    EXPECT_FALSE(dc.TakeUserNotice().has_value());
    // The next save takes the pending record with it.
    dc.SaveToLocal();
    ASSERT_TRUE(dc.WaitForSaves());
    EXPECT_EQ(StoredOnDisk(), Prefs().GetString("userdata_1"));
    EXPECT_FALSE(dc.TakeUserNotice().has_value());

    // A store file that cannot be read.
    Data_Center::ResetInstance();
    platform::SetPrefs(nullptr);
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(dir_ / (std::string("prefs.sqlite") + suffix));
    std::ofstream(dir_ / "prefs.sqlite") << "garbage";
    auto& again = Restart();
    EXPECT_FALSE(again.LoadSaveData());
    const auto kept = again.TakeUserNotice();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->key, Data_Center::kKeptStoreNotice);
    EXPECT_EQ(kept->argument, (dir_ / "prefs.sqlite.unreadable").string());
    EXPECT_FALSE(again.TakeUserNotice().has_value());
}

TEST_F(PersistenceTest, UnreadableCopyIsKeptLoggedAndTheAppStartsEmpty) {
    const std::string broken = R"({"EquipMentList":[{"strName":"Lamp"},)";
    Prefs().SetString("userdata_1", broken);
    Prefs().Flush();
    auto& dc = DC();
    EXPECT_FALSE(dc.LoadSaveData());
    EXPECT_EQ(dc.GetStoredJson(), kEmptyRecord);
    EXPECT_EQ(Prefs().GetString("userdata_1"), broken);  // left where it is
    EXPECT_EQ(Prefs().GetString("userdata_1.unreadable"), broken);
    EXPECT_TRUE(LogContains("userdata_1.unreadable"));
    EXPECT_TRUE(LogContains("not JSON"));

    // The first write replaces the device copy; the kept text survives it and later runs.
    dc.Save_Creature(std::make_shared<Data_Creature>(), true);
    auto& again = Restart();
    EXPECT_TRUE(again.LoadSaveData());
    EXPECT_EQ(Prefs().GetString("userdata_1.unreadable"), broken);

    // Another unreadable copy later is kept beside the first, and the same one only once.
    const std::string broken2 = "[1,2";
    Prefs().SetString("userdata_1", broken2);
    Prefs().Flush();
    EXPECT_FALSE(Restart().LoadSaveData());
    EXPECT_FALSE(Restart().LoadSaveData());
    EXPECT_EQ(Prefs().GetString("userdata_1.unreadable"), broken);
    EXPECT_EQ(Prefs().GetString("userdata_1.unreadable.2"), broken2);
    EXPECT_FALSE(Prefs().HasKey("userdata_1.unreadable.3"));
}

TEST_F(PersistenceTest, UnreadableLegacyCopyIsKept) {
    Prefs().SetString("userdata", "[]");
    Prefs().Flush();
    auto& dc = DC();
    EXPECT_FALSE(dc.LoadSaveData());
    EXPECT_EQ(Prefs().GetString("userdata"), "[]");
    EXPECT_EQ(Prefs().GetString("userdata.unreadable"), "[]");
    dc.ClearSaveData();  // deletes the legacy key, the kept copy stays
    EXPECT_FALSE(Prefs().HasKey("userdata"));
    EXPECT_EQ(Prefs().GetString("userdata.unreadable"), "[]");
}

TEST_F(PersistenceTest, ClearSaveDataWritesANewEmptyRecord) {
    auto& dc = DC();
    dc.Save_Creature(std::make_shared<Data_Creature>(), true);
    Prefs().SetString("userdata", "{}");
    dc.ClearSaveData();
    EXPECT_EQ(dc.GetAllCreature().size(), 0u);
    EXPECT_EQ(Prefs().GetString("userdata_1"), kEmptyRecord);
    EXPECT_FALSE(Prefs().HasKey("userdata"));
}

TEST_F(PersistenceTest, LoginState) {
    auto& dc = DC();
    dc.SaveLoginState(true, "keeper@example.org", "pw-1");
    EXPECT_TRUE(dc.IsLogined());
    EXPECT_EQ(dc.GetEmail(), "keeper@example.org");
    EXPECT_EQ(dc.GetPassWorld(), "pw-1");
    EXPECT_EQ(Saves(), 1);

    dc.SaveLoginState(false, "", "");  // logging out keeps the address and the password
    EXPECT_FALSE(dc.IsLogined());
    EXPECT_EQ(dc.GetEmail(), "keeper@example.org");
    EXPECT_EQ(dc.GetPassWorld(), "pw-1");
    EXPECT_EQ(Saves(), 2);

    dc.SaveLoginState(false, "new@example.org", "pw-2");
    EXPECT_EQ(dc.GetEmail(), "new@example.org");
    EXPECT_EQ(dc.GetPassWorld(), "pw-2");
    EXPECT_EQ(Prefs().GetString("userdata_1").find("pw-"), std::string::npos);
    EXPECT_FALSE(LogContains("pw-"));
}

TEST_F(PersistenceTest, UploadTimeIsStoredAndTheUtcTimeLogged) {
    auto& dc = DC();
    dc.SaveUpLoadTime(638'123'456'789'012'345);
    EXPECT_EQ(dc.GetLastSaveTime(), 638'123'456'789'012'345);
    EXPECT_TRUE(LogContains("2026-01-31 13:05:00"));  // the fixed clock's UTC time
    EXPECT_NE(Prefs().GetString("userdata_1").find("\"LastSaveTime\":638123456789012345"),
              std::string::npos);
}
