#include "platform/pref_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/debug_log.h"
#include "tests/piped_child.h"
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

unsigned Mode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// A second connection to the store's file, as another process would open it.
class Connection {
public:
    explicit Connection(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        sqlite3_busy_timeout(db_, 2000);
    }
    ~Connection() { sqlite3_close(db_); }
    bool Exec(const char* sql) {
        return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    std::string Text(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(stmt, 0);
            if (text) out = reinterpret_cast<const char*>(text);
        }
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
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
        // A text set in pieces: long ones, short ones, one longer than a single write.
        const auto whole = std::make_shared<const std::string>(big + "|" + big);
        const std::string_view bytes = *whole;
        store->SetPieces("pieces", {{whole, bytes.substr(0, 1)},
                                    {whole, bytes.substr(1, 1'500'000)},
                                    {whole, bytes.substr(1'500'001, 0)},
                                    {whole, bytes.substr(1'500'001)}});
        EXPECT_TRUE(store->Flush());
        // A long text once durable is read from the file: it reads the same.
        EXPECT_EQ(store->GetString("userdata_1"), big);
        store->DeleteKey("userdata");
        EXPECT_TRUE(store->Flush());
    }
    auto store = OpenPrefStore(Path("prefs.sqlite"));
    EXPECT_EQ(store->GetString("userdata_1"), big);
    EXPECT_FALSE(store->HasKey("userdata"));
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "fallback"), "");
    EXPECT_EQ(store->GetString("nul"), std::string("a\0b", 3));
    EXPECT_EQ(store->GetString("pieces"), big + "|" + big);
    // Another program reading the file finds the same texts.
    EXPECT_EQ(Connection(Path("prefs.sqlite")).Text("SELECT value FROM prefs WHERE key = 'pieces'"),
              big + "|" + big);
    EXPECT_EQ(
        Connection(Path("prefs.sqlite")).Text("SELECT value FROM prefs WHERE key = 'userdata_1'"),
        big);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"empty", "nul", "pieces", "userdata_1"}));

    store->DeleteAll();
    store->SetString("after", "1");
    EXPECT_TRUE(store->Flush());
    store.reset();
    EXPECT_EQ(OpenPrefStore(Path("prefs.sqlite"))->Keys(), std::vector<std::string>{"after"});
    EXPECT_TRUE(logged_.empty());
}

// The journal mode is the file's, seen from any connection; synchronous is the store's own
// connection's (2 is FULL: every commit waits for the disk).
TEST_F(PrefStoreTest, UsesWalWithFullSync) {
    auto store = OpenPrefStore(Path("prefs.sqlite"));
    store->SetString("a", "b");
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(store->DatabaseSetting("synchronous"), "2");
    EXPECT_EQ(store->DatabaseSetting("journal_mode"), "wal");
    Connection other(Path("prefs.sqlite"));
    EXPECT_EQ(other.Text("PRAGMA journal_mode"), "wal");
}

// Every file of the store holds the user's records: readable by the user alone, whatever the
// umask, and tightened when an older version left them open to others.
TEST_F(PrefStoreTest, TheFilesAreTheUsersAlone) {
    const mode_t old = ::umask(022);
    const std::string path = Path("prefs.sqlite");
    {
        auto store = OpenPrefStore(path);
        store->SetString("userdata_1", "{}");
        ASSERT_TRUE(store->Flush());
        for (const std::string& file : {path, path + "-wal", path + "-shm"})
            EXPECT_EQ(Mode(file), 0600u) << file;
    }
    ::chmod(path.c_str(), 0644);
    auto store = OpenPrefStore(path);
    EXPECT_EQ(Mode(path), 0600u);
    ::umask(old);
}

// A failed commit (another connection holds the database) leaves every change pending, in the
// store and unwritten in the file; the next flush that can write lands them all.
TEST_F(PrefStoreTest, AFailedFlushKeepsItsChangesForTheNext) {
    const std::string path = Path("prefs.sqlite");
    auto store = OpenPrefStore(path);
    store->SetString("a", "1");
    store->SetString("gone", "x");
    ASSERT_TRUE(store->Flush());

    Connection holder(path);
    ASSERT_TRUE(holder.Exec("BEGIN EXCLUSIVE"));
    store->SetString("a", "2");
    store->SetString("b", "3");
    store->DeleteKey("gone");
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->FailedFlushes(), 1);
    EXPECT_EQ(store->GetString("a"), "2");
    EXPECT_EQ(LinesWith("Prefs: flush of " + path + " failed").size(), 1u);
    ASSERT_TRUE(holder.Exec("COMMIT"));
    EXPECT_EQ(holder.Text("SELECT value FROM prefs WHERE key = 'a'"), "1");

    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(holder.Text("SELECT value FROM prefs WHERE key = 'a'"), "2");
    EXPECT_EQ(holder.Text("SELECT value FROM prefs WHERE key = 'b'"), "3");
    EXPECT_EQ(holder.Text("SELECT count(*) FROM prefs WHERE key = 'gone'"), "0");
    EXPECT_EQ(store->FailedFlushes(), 1);
}

// A flush asked for without waiting reaches the file on its own, in the order of the changes:
// the newest text of a burst wins and no older one is written after it.
TEST_F(PrefStoreTest, AFlushLaterReachesTheFileWithTheNewestText) {
    const std::string path = Path("prefs.sqlite");
    auto store = OpenPrefStore(path);
    for (int i = 0; i <= 50; ++i) {
        store->SetString("userdata_1", "edit " + std::to_string(i));
        store->FlushLater();
    }
    Connection other(path);
    std::string seen;
    for (int tries = 0; tries < 1000 && seen != "edit 50"; ++tries) {
        seen = other.Text("SELECT value FROM prefs WHERE key = 'userdata_1'");
        usleep(10'000);
    }
    EXPECT_EQ(seen, "edit 50");
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'userdata_1'"), "edit 50");
}

// The journal stays bounded under a stream of big commits, and is folded into the database and
// emptied once the store is idle.
TEST_F(PrefStoreTest, TheJournalStaysBoundedAndIsFoldedInWhenIdle) {
    const std::string path = Path("prefs.sqlite");
    auto store = OpenPrefStore(path);
    const std::string big(4 * 1024 * 1024, 'x');
    std::uintmax_t largest = 0;
    for (int i = 0; i < 24; ++i) {
        store->SetString("userdata_1", std::to_string(i) + big);
        ASSERT_TRUE(store->Flush());
        largest = std::max(largest, fs::file_size(path + "-wal"));
    }
    EXPECT_LE(largest, 72u * 1024 * 1024);
    std::uintmax_t wal = largest;
    for (int tries = 0; tries < 500 && wal > 0; ++tries) {
        usleep(20'000);
        wal = fs::file_size(path + "-wal");
    }
    EXPECT_EQ(wal, 0u);
    EXPECT_EQ(Connection(path).Text("SELECT substr(value, 1, 2) FROM prefs"), "23");
}

// A child process writes generation after generation of every key and is killed at a random
// moment. Each reopen must find every key holding one complete value of one generation, and
// no older than the last generation whose flush had returned.
TEST_F(PrefStoreTest, AKilledWriterLeavesOldOrNewValuesNeverAMixture) {
    const std::string db = Path("prefs.sqlite");
    std::mt19937 random(12345);
    long lastFlushed = 0;
    for (int round = 0; round < 6; ++round) {
        PipedChild child = StartPiped(PREF_STORE_WRITER, db);
        ASSERT_NE(child.out, nullptr);
        FILE* lines = child.out;
        const long target = lastFlushed + 2 + static_cast<long>(random() % 6);
        long generation = 0;
        while (generation < target && fscanf(lines, "%ld", &generation) == 1) {
        }
        ASSERT_GE(generation, target) << "the writer stopped early";
        usleep(random() % 20000);
        ASSERT_TRUE(KillHard(child));
        // Generations whose flush returned before the kill still sit in the pipe.
        long more;
        while (fscanf(lines, "%ld", &more) == 1) generation = more;
        fclose(lines);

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

// A file that is not a database, or a damaged one, is moved aside byte for byte (never deleted),
// with its journal; a new store begins in its place and says where the old file went. A second
// one later goes beside the first.
TEST_F(PrefStoreTest, AnUnreadableFileIsKeptAsideAndANewStoreBegins) {
    const std::string path = Path("prefs.sqlite");
    std::string notSqlite;
    for (int i = 0; i < 5000; ++i) notSqlite += "{\"userdata_1\": " + std::to_string(i) + "}\n";
    {
        std::ofstream(path, std::ios::binary) << notSqlite;
        std::ofstream(path + "-wal", std::ios::binary) << "journal";
    }
    {
        auto store = OpenPrefStore(path);
        EXPECT_EQ(store->KeptFile(), path + ".unreadable");
        EXPECT_TRUE(store->Keys().empty());
        store->SetString("userdata_1", "{}");
        EXPECT_TRUE(store->Flush());
    }
    EXPECT_EQ(ReadFile(path + ".unreadable"), notSqlite);
    EXPECT_EQ(ReadFile(path + ".unreadable-wal"), "journal");
    EXPECT_EQ(Mode(path + ".unreadable"), 0600u);
    ASSERT_EQ(LinesWith("it is kept as " + path + ".unreadable").size(), 1u);
    EXPECT_EQ(OpenPrefStore(path)->GetString("userdata_1"), "{}");
    EXPECT_EQ(OpenPrefStore(path)->KeptFile(), "");

    // A database whose pages were overwritten in the middle.
    std::string damaged = ReadFile(path);
    ASSERT_GT(damaged.size(), 70000u);
    for (std::size_t i = 100; i < damaged.size(); i += 7) damaged[i] = static_cast<char>(i);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    logged_.clear();
    auto store = OpenPrefStore(path);
    EXPECT_EQ(store->KeptFile(), path + ".unreadable.2");
    EXPECT_EQ(ReadFile(path + ".unreadable.2"), damaged);
    EXPECT_EQ(ReadFile(path + ".unreadable"), notSqlite);
    store->SetString("after", "1");
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(LinesWith("cannot open").size(), 0u);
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

// A journal that holds commits not yet folded into the database, as a crash leaves it: each
// value of values is one commit, in order. Returns where each commit's frames begin.
std::vector<std::uintmax_t> LeaveJournal(const std::string& path,
                                         const std::vector<std::string>& values) {
    OpenPrefStore(path);  // the schema, in WAL mode
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    std::vector<std::uintmax_t> starts;
    for (const std::string& value : values) {
        starts.push_back(fs::exists(path + "-wal") ? fs::file_size(path + "-wal") : 0);
        const std::string sql =
            "INSERT OR REPLACE INTO prefs(key, value) VALUES('userdata_1', '" + value + "')";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    fs::remove(path + "-shm");
    return starts;
}

// SQLite drops a journal from its first bad frame on, silently. A commit after that frame was
// durable once: the journal is kept aside before it is opened, and the store opens with the
// last state that can be read. A tail torn by a crash is no damage: nothing there was durable.
TEST_F(PrefStoreTest, ADamagedJournalIsKeptAsideAndTheLastReadableStateOpened) {
    struct Case {
        const char* name;
        bool damageSecondCommit;  // else the last frame is cut short
        const char* opened;
        bool kept;
    };
    for (const Case& c :
         {Case{"flipped byte", true, "first", true}, Case{"torn tail", false, "second", false}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const std::string path = Path("prefs.sqlite");
        const auto starts = LeaveJournal(path, {"first", "second", "third"});
        std::string journal = ReadFile(path + "-wal");
        ASSERT_GT(journal.size(), starts[2]);
        if (c.damageSecondCommit)
            journal[starts[1] + 24 + 100] ^= 0x01;
        else
            journal.resize(journal.size() - 10);
        std::ofstream(path + "-wal", std::ios::binary | std::ios::trunc) << journal;

        {
            auto store = OpenPrefStore(path);
            EXPECT_EQ(store->GetString("userdata_1"), c.opened);
            EXPECT_EQ(store->KeptJournal(), c.kept ? path + ".unreadable-wal" : "");
        }
        EXPECT_EQ(fs::exists(path + ".unreadable-wal"), c.kept);
        if (c.kept) {
            EXPECT_EQ(ReadFile(path + ".unreadable-wal"), journal);
            EXPECT_EQ(Mode(path + ".unreadable"), 0600u);
        }
        // The next run opens what was kept, and finds nothing more to keep.
        auto again = OpenPrefStore(path);
        EXPECT_EQ(again->GetString("userdata_1"), c.opened);
        EXPECT_EQ(again->KeptJournal(), "");
    }
}

}  // namespace
