// A stream of edits killed at any moment (SIGKILL, as a crash or a power cut would end it)
// leaves a stored save record that is whole and from one moment: every creature names the same
// edit as the account does, never older than the last edit the store said was durable.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "bench/save_record_generator.h"
#include "platform/credential_store.h"
#include "platform/pref_store.h"
#include "records/stored_form.h"
#include "store/data_center.h"
#include "tests/piped_child.h"

namespace fs = std::filesystem;

namespace {

// The edit number a stored record was written at, and whether every creature agrees with it.
struct StoredEdit {
    bool read = false;
    long edit = -1;
    bool oneMoment = true;
};

StoredEdit ReadStoredEdit(const std::string& dir) {
    StoredEdit found;
    const auto prefs = platform::OpenPrefStore(dir + "/prefs.sqlite");
    LocalData record;
    if (!FromJson(prefs->GetString(Data_Center::kSaveKey), record).ok()) return found;
    found.read = true;
    if (std::sscanf(record.strAccount.c_str(), "edit-%ld@", &found.edit) != 1) found.edit = 0;
    const std::string tag = "edit " + std::to_string(found.edit);
    for (const auto& creature : record.CreatureList)
        found.oneMoment = found.oneMoment && (found.edit == 0 || creature->strName == tag);
    return found;
}

TEST(SaveStreamTest, AKilledStreamOfEditsLeavesAWholeRecordFromOneMoment) {
    char pattern[] = "/tmp/save-stream-test.XXXXXX";
    const std::string dir = mkdtemp(pattern);
    {
        // A heavy user's record (about 2 MB), so that a write takes long enough to be cut.
        platform::SetPrefs(platform::OpenPrefStore(dir + "/prefs.sqlite"));
        platform::SetCredentials(platform::OpenFileCredentialStore(dir + "/credentials"));
        Data_Center& store = Data_Center::Instance();
        ASSERT_TRUE(store.RestoreFromJson(MakeHeavySaveRecordJson(BenchShape(0))));
        ASSERT_TRUE(store.WaitForSaves());
        Data_Center::ResetInstance();
        platform::SetPrefs(nullptr);
        platform::SetCredentials(nullptr);
    }
    std::mt19937 random(2718);
    long durable = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        PipedChild child = StartPiped(SAVE_STREAM_WRITER, dir);
        ASSERT_NE(child.out, nullptr);
        FILE* lines = child.out;
        const long target = std::max(durable, 0L) + 3 + static_cast<long>(random() % 12);
        long saved = 0;
        char word[16];
        long n = 0;
        while (saved < target && fscanf(lines, "%15s %ld", word, &n) == 2) {
            if (std::string(word) == "saved") saved = n;
            if (std::string(word) == "durable") durable = n;
        }
        ASSERT_GE(saved, target) << "the writer stopped early";
        usleep(random() % 30000);
        ASSERT_TRUE(KillHard(child));
        while (fscanf(lines, "%15s %ld", word, &n) == 2) {
            if (std::string(word) == "saved") saved = n;
            if (std::string(word) == "durable") durable = n;
        }
        fclose(lines);

        const StoredEdit stored = ReadStoredEdit(dir);
        ASSERT_TRUE(stored.read) << "the stored record is not whole";
        EXPECT_TRUE(stored.oneMoment) << "creatures from another edit than the account";
        // Each run goes on from the stored edit; what any run made durable stays.
        EXPECT_GE(stored.edit, durable) << "an edit the store said was durable is lost";
        EXPECT_LE(stored.edit, saved + 1);
    }
    fs::remove_all(dir);
}

}  // namespace
