#include "platform/credential_store.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/debug_log.h"

extern char** environ;
namespace fs = std::filesystem;

namespace {

QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "credential_store_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CredentialStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/credential-test.XXXXXX";
        dir_ = mkdtemp(pattern);
        platform::SetLogSink([this](std::string_view line) { logged_.emplace_back(line); });
    }
    void TearDown() override {
        platform::SetLogSink(nullptr);
        fs::remove_all(dir_);
    }
    std::string File() const { return dir_ + "/credentials"; }

    // Write, overwrite, read, remove: what the account code relies on, whatever the store.
    void ExerciseStore(platform::CredentialStore& store) {
        const std::string key = "reef-test-" + std::to_string(getpid());
        const std::string secret = "p\xc3\xa4ss word\n\"with\" \\ odd bytes";
        EXPECT_EQ(store.Read(key), std::nullopt);
        EXPECT_TRUE(store.Write(key, "first"));
        EXPECT_TRUE(store.Write(key, secret));
        EXPECT_TRUE(store.Write(key + "-other", "other"));
        EXPECT_EQ(store.Read(key), secret);
        EXPECT_TRUE(store.Remove(key));
        EXPECT_EQ(store.Read(key), std::nullopt);
        EXPECT_TRUE(store.Remove(key)) << "removing what is not there is no failure";
        EXPECT_EQ(store.Read(key + "-other"), "other");
        EXPECT_TRUE(store.Remove(key + "-other"));
        for (const auto& line : logged_) {
            EXPECT_EQ(line.find("first"), std::string::npos) << line;
            EXPECT_EQ(line.find("word"), std::string::npos) << line;
        }
    }

    std::string dir_;
    std::vector<std::string> logged_;
};

TEST_F(CredentialStoreTest, TheFileIsOnlyForTheUserAndSurvivesAReopen) {
    ExerciseStore(*platform::OpenFileCredentialStore(File()));
    ASSERT_TRUE(platform::OpenFileCredentialStore(File())->Write("account", "s3cret"));
    struct stat st {};
    ASSERT_EQ(stat(File().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(ReadFile(File()).find("s3cret"), std::string::npos) << "kept as hex, not as typed";
    EXPECT_EQ(platform::OpenFileCredentialStore(File())->Read("account"), "s3cret");

    // A file that others could read is tightened when it is next used.
    chmod(File().c_str(), 0644);
    EXPECT_EQ(platform::OpenFileCredentialStore(File())->Read("account"), "s3cret");
    ASSERT_EQ(stat(File().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(fs::exists(File() + ".tmp"));
}

// The store opened on first use asks for the real one at its first call, once, and hands every
// call on to it.
TEST_F(CredentialStoreTest, AStoreOpenedOnFirstUseOpensOnceAtItsFirstCall) {
    int opened = 0;
    auto store = platform::OpenOnFirstUse([&] {
        ++opened;
        return platform::OpenFileCredentialStore(File());
    });
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(fs::exists(File()));
    ExerciseStore(*store);
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(store->Write("account", "s3cret"));
    EXPECT_EQ(platform::OpenFileCredentialStore(File())->Read("account"), "s3cret");
    EXPECT_EQ(opened, 1);
}

TEST_F(CredentialStoreTest, AFileThatCannotBeWrittenFailsAndSaysSo) {
    auto store = platform::OpenFileCredentialStore(dir_ + "/missing-folder/credentials");
    EXPECT_FALSE(store->Write("account", "s3cret"));
    EXPECT_EQ(store->Read("account"), std::nullopt);
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_EQ(logged_[0].find("s3cret"), std::string::npos);
}

// Runs where scripts/test runs the tests: a private session bus with an unlocked keyring.
TEST_F(CredentialStoreTest, UsesTheSystemKeyringWhenOneAnswers) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus)
        GTEST_SKIP()
            << "no session bus: run inside dbus-run-session with an unlocked gnome-keyring";
    App();
    auto store = platform::OpenSystemCredentialStore(File());
    ASSERT_EQ(logged_.size(), 1u);
    if (logged_[0].find("system keyring") == std::string::npos) {
        GTEST_SKIP() << "the session bus has no unlocked keyring: " << logged_[0];
    }
    ExerciseStore(*store);
    EXPECT_FALSE(fs::exists(File())) << "nothing goes to the fallback file";

    // Two installations (two --data-dir folders) keep their entries apart.
    auto first = platform::OpenSystemCredentialStore(File(), dir_ + "/one");
    auto second = platform::OpenSystemCredentialStore(File(), dir_ + "/two");
    ASSERT_TRUE(first->Write("account", "one's secret"));
    EXPECT_EQ(second->Read("account"), std::nullopt);
    EXPECT_EQ(first->Read("account"), "one's secret");
    // A fresh store reads the keyring itself, not what the first one remembers.
    EXPECT_EQ(platform::OpenSystemCredentialStore(File(), dir_ + "/one")->Read("account"),
              "one's secret");
    EXPECT_TRUE(first->Remove("account"));
    EXPECT_EQ(platform::OpenSystemCredentialStore(File(), dir_ + "/one")->Read("account"),
              std::nullopt);
}

// With no session bus the probe fails at once, the file takes over and the log says so. The
// check runs in a fresh process, since a process connects to the session bus only once.
TEST_F(CredentialStoreTest, FallsBackToTheFileWhenNoKeyringAnswers) {
    if (std::getenv("REEF_CREDENTIAL_CHILD")) GTEST_SKIP() << "runs in its own process";
    std::vector<std::string> env = {"REEF_CREDENTIAL_CHILD=" + dir_,
                                    "DBUS_SESSION_BUS_ADDRESS=unix:path=" + dir_ + "/no-bus"};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) && entry.rfind("DISPLAY=", 0))
            env.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=CredentialStoreChild.DISABLED_NoKeyring";
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(platform::OpenFileCredentialStore(File())->Read("account"), "s3cret")
        << "the child wrote through the fallback file";
}

// Runs only in the child that FallsBackToTheFileWhenNoKeyringAnswers starts (disabled, so that a
// run of the suite lists it as not meant to run rather than as skipped).
TEST(CredentialStoreChild, DISABLED_NoKeyring) {
    const char* dir = std::getenv("REEF_CREDENTIAL_CHILD");
    if (!dir) GTEST_SKIP() << "started by FallsBackToTheFileWhenNoKeyringAnswers";
    std::vector<std::string> logged;
    platform::SetLogSink([&](std::string_view line) { logged.emplace_back(line); });
    App();
    const std::string file = std::string(dir) + "/credentials";
    auto store = platform::OpenSystemCredentialStore(file);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("no keyring answered"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find(file), std::string::npos) << logged[0];
    ASSERT_TRUE(store->Write("account", "s3cret"));
    EXPECT_EQ(platform::OpenFileCredentialStore(file)->Read("account"), "s3cret");
    for (const auto& line : logged) EXPECT_EQ(line.find("s3cret"), std::string::npos);
    platform::SetLogSink(nullptr);
}

}  // namespace
