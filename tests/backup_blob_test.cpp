// The backup blob: Base64 of the save record's JSON, made on one device and restored on another.
#include "store/backup_blob.h"

#include <gtest/gtest.h>

#include "data_center_fixture.h"
#include "records/stored_form.h"

TEST(Base64, KnownVectors) {
    // The last case spells its length out because the bytes begin with NUL, which would otherwise
    // end the literal at once. Its 24 bits 00 FF FE split into 0, 15, 63 and 62, which reach the
    // last two characters of the alphabet, "/" and "+".
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\xfe", 3), "AP/+"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64Encode(bytes), text);
        EXPECT_EQ(Base64Decode(text), bytes) << text;
    }
    EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy"), "foobar");  // line breaks are skipped
}

// The refusals cover lengths that are no multiple of four, padding that is too long or sits before
// data, a second text after the padding, and "-" and "_" from the URL alphabet.
TEST(Base64, RefusesWhatIsNotBase64) {
    for (const char* text : {"Zm9", "Zm9vY", "Zg=", "Z===", "Zg==Zg==", "Zm9v!", "Zm-_",
                             "=Zg=", "Zg=a", "not base64 at all"})
        EXPECT_FALSE(Base64Decode(text).has_value()) << text;
}

using BackupBlobTest = DataCenterTest;

TEST_F(BackupBlobTest, BlobIsTheBase64OfTheStoredJson) {
    auto& dc = DC();
    dc.SaveLoginState(true, "keeper@example.org", "pw-secret");
    const std::string blob = dc.GetJsonString();
    EXPECT_EQ(blob.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(Base64Decode(blob), Prefs().GetString("userdata_1"));
    EXPECT_EQ(Base64Decode(blob)->find("pw-secret"), std::string::npos);
}

TEST_F(BackupBlobTest, RestoreReproducesTheOtherDeviceFieldForField) {
    auto& dc = DC();
    dc.SaveLoginState(true, "keeper@example.org", "pw");
    // Ticks of this size exceed 2^53, so a JSON number read through a double would lose the final
    // digits.
    dc.SaveUpLoadTime(638'000'000'000'000'123);
    auto fish = std::make_shared<Data_Creature>();
    fish->strName = "小丑鱼 \"Nemo\"";
    // This is 2^53 + 1, the first whole number a double cannot hold; it would come back as
    // 9007199254740992 and the lookup by ID below would miss.
    fish->nID = 9'007'199'254'740'993;
    dc.Save_Creature(fish, true);
    dc.GetDefaultSetList();
    // Both texts are taken before the teardown, because the first device's record is gone
    // afterwards.
    const std::string blob = dc.GetJsonString();
    const std::string json = dc.GetStoredJson();

    // Another device: another folder, another record.
    TearDown();
    // The fixture is set up again by hand, which also leaves a live one for the framework's own
    // TearDown. The store must be fetched anew through DC().
    SetUp();
    auto& other = DC();
    other.SaveLoginState(false, "someone@else.org", "");
    ASSERT_TRUE(other.DownLoadFromServer(blob));
    EXPECT_EQ(other.GetStoredJson(), json);
    EXPECT_EQ(Prefs().GetString("userdata_1"), json);
    EXPECT_TRUE(other.IsLogined());
    EXPECT_EQ(other.GetEmail(), "keeper@example.org");
    EXPECT_EQ(other.GetLastSaveTime(), 638'000'000'000'000'123);
    EXPECT_EQ(other.GetCreature(9'007'199'254'740'993)->strName, "小丑鱼 \"Nemo\"");
    EXPECT_TRUE(LogContains("LoadSaveData ok : " + json));
}

TEST_F(BackupBlobTest, BlobThatCannotBeReadChangesNothing) {
    auto& dc = DC();
    dc.SaveLoginState(true, "keeper@example.org", "");
    const std::string before = Prefs().GetString("userdata_1");
    const int saves = Saves();
    // In turn: no Base64, no JSON, JSON that is no object, and an object cut off before its brace.
    // Keeping what was parsed of the last one would log the user out.
    for (const std::string& blob : {std::string("not base64!"), Base64Encode("not json"),
                                    Base64Encode("[1,2,3]"), Base64Encode(R"({"IsLogin":false)")}) {
        EXPECT_FALSE(dc.DownLoadFromServer(blob)) << blob;
        EXPECT_TRUE(dc.IsLogined());
        EXPECT_EQ(Prefs().GetString("userdata_1"), before);
    }
    EXPECT_EQ(Saves(), saves);
}

TEST_F(BackupBlobTest, BlobOfAnEmptyTextInstallsANewEmptyRecord) {
    auto& dc = DC();
    // A stored creature makes the replacement visible; with an empty record before, nothing would
    // show.
    dc.Save_Creature(std::make_shared<Data_Creature>(), true);
    ASSERT_TRUE(dc.DownLoadFromServer(Base64Encode("")));
    EXPECT_TRUE(dc.GetAllCreature().empty());
    EXPECT_EQ(Prefs().GetString("userdata_1"), ToJson(LocalData()));
}

TEST_F(BackupBlobTest, PasswordInAnOldBackupMovesToTheCredentialStore) {
    auto& dc = DC();
    ASSERT_TRUE(dc.DownLoadFromServer(
        Base64Encode(R"({"IsLogin":true,"strAccount":"a@b.c","strPassword":"blob-pw"})")));
    EXPECT_EQ(dc.GetPassWorld(), "blob-pw");
    EXPECT_EQ(Prefs().GetString("userdata_1").find("blob-pw"), std::string::npos);
    EXPECT_FALSE(LogContains("blob-pw"));
}

TEST_F(BackupBlobTest, BrokenUtf8InABlobIsReplacedNotRefused) {
    auto& dc = DC();
    // The byte FF can never occur in UTF-8, so it becomes U+FFFD and the rest of the text is kept.
    ASSERT_TRUE(dc.DownLoadFromServer(Base64Encode("{\"strAccount\":\"a\xff\"}")));
    EXPECT_EQ(dc.GetEmail(), "a\uFFFD");
}
