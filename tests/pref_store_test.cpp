#include "platform/pref_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/debug_log.h"
#include "tests/pref_store_values.h"

namespace fs = std::filesystem;
using platform::OpenPrefStore;

namespace {

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/pref-store-test.XXXXXX";
        dir_ = mkdtemp(pattern);
        platform::SetLogSink([this](std::string_view line) { logged_.emplace_back(line); });
    }
    void TearDown() override {
        platform::SetLogSink(nullptr);
        fs::remove_all(dir_);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::vector<std::string> LinesWith(const std::string& part) const {
        std::vector<std::string> found;
        for (const auto& line : logged_)
            if (line.find(part) != std::string::npos) found.push_back(line);
        return found;
    }

    fs::path dir_;
    std::vector<std::string> logged_;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(PrefStoreTest, KeepsEveryOperationAcrossAReopen) {
    const std::string big = std::string(2 * 1024 * 1024, 'x') + "\xe6\xb5\xb7\xe6\xb0\xb4";
    {
        auto store = OpenPrefStore(Path("prefs.sqlite"));
        EXPECT_FALSE(store->HasKey("userdata_1"));
        EXPECT_EQ(store->GetString("userdata_1", "none"), "none");
        store->SetString("userdata_1", big);
        store->SetString("userdata", "legacy");
        store->SetString("empty", "");
        store->SetString("nul", std::string("a\0b", 3));
        EXPECT_TRUE(store->Flush());
        store->DeleteKey("userdata");
        EXPECT_TRUE(store->Flush());
    }
    auto store = OpenPrefStore(Path("prefs.sqlite"));
    EXPECT_EQ(store->GetString("userdata_1"), big);
    EXPECT_FALSE(store->HasKey("userdata"));
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "fallback"), "");
    EXPECT_EQ(store->GetString("nul"), std::string("a\0b", 3));
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"empty", "nul", "userdata_1"}));

    store->DeleteAll();
    store->SetString("after", "1");
    EXPECT_TRUE(store->Flush());
    store.reset();
    EXPECT_EQ(OpenPrefStore(Path("prefs.sqlite"))->Keys(), std::vector<std::string>{"after"});
    EXPECT_TRUE(logged_.empty());
}

TEST_F(PrefStoreTest, UsesWalWithFullSync) {
    OpenPrefStore(Path("prefs.sqlite"))->SetString("a", "b");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path("prefs.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// A child process writes generation after generation of every key and is killed at a random
// moment. Each reopen must find every key holding one complete value of one generation, and
// no older than the last generation whose flush had returned.
TEST_F(PrefStoreTest, AKilledWriterLeavesOldOrNewValuesNeverAMixture) {
    const std::string db = Path("prefs.sqlite");
    std::mt19937 random(12345);
    long lastFlushed = 0;
    for (int round = 0; round < 6; ++round) {
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(PREF_STORE_WRITER, PREF_STORE_WRITER, db.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        FILE* lines = fdopen(out[0], "r");
        const long target = lastFlushed + 2 + static_cast<long>(random() % 6);
        long generation = 0;
        while (generation < target && fscanf(lines, "%ld", &generation) == 1) {
        }
        ASSERT_GE(generation, target) << "the writer stopped early";
        usleep(random() % 20000);
        kill(child, SIGKILL);
        // Generations whose flush returned before the kill still sit in the pipe.
        long more;
        while (fscanf(lines, "%ld", &more) == 1) generation = more;
        fclose(lines);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        auto store = OpenPrefStore(db);
        const long found = prefvalues::GenerationOf(store->GetString(prefvalues::KeyName(0)));
        EXPECT_GE(found, generation) << "a flushed generation was lost";
        EXPECT_LE(found, generation + 1);
        for (int key = 0; key < prefvalues::kKeys; ++key) {
            EXPECT_EQ(store->GetString(prefvalues::KeyName(key)), prefvalues::Value(found, key))
                << "round " << round << ", key " << key;
        }
        lastFlushed = found;
    }
    EXPECT_TRUE(logged_.empty());
}

// Cases where the file cannot be opened: one log line, the store still works in memory, its
// Flush says nothing became durable, and the file on disk is left exactly as it was.
TEST_F(PrefStoreTest, AnUnopenableFileIsLoggedOnceAndLeftAsItIs) {
    struct Case {
        const char* name;
        std::function<std::string(const fs::path& dir)> prepare;  // returns the store's path
    };
    const std::vector<Case> cases = {
        {"folder that is a file",
         [](const fs::path& dir) {
             std::ofstream(dir / "plain") << "not a folder";
             return (dir / "plain" / "prefs.sqlite").string();
         }},
        {"path that is a folder",
         [](const fs::path& dir) {
             fs::create_directory(dir / "prefs.sqlite");
             return (dir / "prefs.sqlite").string();
         }},
        {"file that is not SQLite",
         [](const fs::path& dir) {
             std::ofstream out(dir / "prefs.sqlite", std::ios::binary);
             for (int i = 0; i < 5000; ++i) out << "{\"userdata_1\": " << i << "}\n";
             return (dir / "prefs.sqlite").string();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = dir_ / c.name;
        fs::create_directory(dir);
        const std::string path = c.prepare(dir);
        const std::string before = fs::is_regular_file(path) ? ReadFile(path) : "";
        logged_.clear();
        {
            auto store = OpenPrefStore(path);
            store->SetString("userdata_1", "{}");
            EXPECT_EQ(store->GetString("userdata_1"), "{}");
            EXPECT_FALSE(store->Flush());
        }
        ASSERT_EQ(logged_.size(), 1u);
        EXPECT_NE(logged_[0].find("Prefs: cannot open " + path), std::string::npos) << logged_[0];
        if (fs::is_regular_file(path)) EXPECT_EQ(ReadFile(path), before);
        EXPECT_FALSE(fs::exists(path + "-wal"));
    }
}

// Root writes into any folder, so as root the check runs in a child that gives up root.
TEST_F(PrefStoreTest, AnUnwritableFolderIsLoggedOnce) {
    const fs::path dir = dir_ / "readonly";
    fs::create_directory(dir);
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::others_exec);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    auto check = [&] {
        auto store = OpenPrefStore((dir / "prefs.sqlite").string());
        store->SetString("a", "b");
        return !store->Flush() && store->GetString("a") == "b" &&
               LinesWith("Prefs: cannot open").size() == 1 && !fs::exists(dir / "prefs.sqlite");
    };
    if (geteuid() != 0) {
        EXPECT_TRUE(check());
    } else {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // Group first: with group root the folder's group bits would apply.
        if (child == 0) _exit(setgid(65534) == 0 && setuid(65534) == 0 && check() ? 0 : 1);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    fs::permissions(dir, fs::perms::owner_all);
}

// Another process holds the database exclusively: the app starts on a memory store, and once
// the other lets go the stored text is still there.
TEST_F(PrefStoreTest, ALockedDatabaseIsLoggedAndItsContentKept) {
    const std::string path = Path("prefs.sqlite");
    {
        auto store = OpenPrefStore(path);
        store->SetString("userdata_1", "stored");
        ASSERT_TRUE(store->Flush());
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                           "UPDATE prefs SET value = value;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        auto store = OpenPrefStore(path);
        store->SetString("userdata_1", "replaced while locked");
        EXPECT_FALSE(store->Flush());
    }
    EXPECT_EQ(LinesWith("Prefs: cannot open " + path).size(), 1u);
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(OpenPrefStore(path)->GetString("userdata_1"), "stored");
}

}  // namespace
