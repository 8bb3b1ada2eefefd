#include "platform/debug_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DebugLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/debug-log-test.XXXXXX";
        dir_ = mkdtemp(pattern);
        path_ = dir_ + "/debug.log";
    }
    void TearDown() override {
        platform::SetLogFile("");
        platform::SetLogSink(nullptr);
        std::filesystem::remove_all(dir_);
    }
    std::string dir_, path_;
};

// The sink sees each line at once; the file has it once the writer caught up.
TEST_F(DebugLogTest, EveryLineReachesTheFileAndTheSink) {
    std::vector<std::string> seen;
    platform::SetLogSink([&](std::string_view line) { seen.emplace_back(line); });
    platform::SetLogFile(path_);
    core::Log("Save To Local : {}");
    EXPECT_EQ(seen, std::vector<std::string>{"Save To Local : {}"});
    platform::FlushLog();
    EXPECT_EQ(ReadFile(path_), "Save To Local : {}\n");
    core::Log("second");
    platform::FlushLog();
    EXPECT_EQ(ReadFile(path_), "Save To Local : {}\nsecond\n");
    EXPECT_EQ(seen, (std::vector<std::string>{"Save To Local : {}", "second"}));

    // A new run appends to what earlier runs wrote; a line logged while there is no file goes
    // to none, and lines logged before a switch go to the file they were logged for.
    platform::SetLogFile("");
    core::Log("not in the file");
    platform::SetLogFile(path_);
    core::Log("third");
    platform::SetLogFile(dir_ + "/other.log");
    platform::FlushLog();
    EXPECT_EQ(ReadFile(path_), "Save To Local : {}\nsecond\nthird\n");
    EXPECT_EQ(ReadFile(dir_ + "/other.log"), "");
}

TEST_F(DebugLogTest, LinesFromManyThreadsStayWhole) {
    platform::SetLogFile(path_);
    const std::string line(500, 'x');
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) core::Log(line);
        });
    }
    for (auto& thread : threads) thread.join();
    platform::FlushLog();
    std::istringstream text(ReadFile(path_));
    int count = 0;
    for (std::string read; std::getline(text, read); ++count) ASSERT_EQ(read, line);
    EXPECT_EQ(count, 8 * 200);
}

TEST_F(DebugLogTest, StderrGetsTheLinesWhenAsked) {
    testing::internal::CaptureStderr();
    platform::SetLogToStderr(true);
    core::Log("headless line");
    platform::SetLogToStderr(false);
    core::Log("quiet line");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "headless line\n");
}

// A line over the limit is cut to it with a marker of its full length, never inside a UTF-8
// character; a line at the limit is kept whole; a short head before a long text is kept.
TEST_F(DebugLogTest, ALongLineIsCutWithItsFullLength) {
    std::vector<std::string> seen;
    platform::SetLogSink([&](std::string_view line) { seen.emplace_back(line); });
    platform::SetLogFile(path_);
    const std::size_t limit = core::kLogLineLimit;
    const std::string atLimit(limit, 'a');
    const std::string chinese = "\xe6\xb5\xb7";  // three bytes
    std::string record;
    while (record.size() < 3 * limit) record += chinese;
    core::Log(atLimit);
    core::Log("Save To Local : ", record);
    core::Log(atLimit + "b");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], atLimit);
    const std::string marker =
        " [line cut, " + std::to_string(16 + record.size()) + " bytes in full]";
    EXPECT_LE(seen[1].size(), limit);
    EXPECT_GT(seen[1].size(), limit - 8 - marker.size());
    EXPECT_EQ(seen[1].rfind("Save To Local : " + chinese, 0), 0u);
    ASSERT_GE(seen[1].size(), marker.size());
    EXPECT_EQ(seen[1].substr(seen[1].size() - marker.size()), marker);
    EXPECT_EQ((seen[1].size() - marker.size() - 16) % 3, 0u) << "cut inside a character";
    const std::string overBy1 = " [line cut, " + std::to_string(limit + 1) + " bytes in full]";
    EXPECT_EQ(seen[2], std::string(limit - overBy1.size(), 'a') + overBy1);
    platform::FlushLog();
    EXPECT_EQ(ReadFile(path_), seen[0] + "\n" + seen[1] + "\n" + seen[2] + "\n");
}

// The log is kept to two files of at most the limit: the older lines move to debug.log.1, the
// oldest are dropped, and no line is split between files. Both are the user's alone.
TEST_F(DebugLogTest, TheFileIsCappedAndRotated) {
    ::umask(022);
    constexpr std::size_t kLimit = 4096;
    platform::SetLogFile(path_, kLimit);
    for (int i = 0; i < 300; ++i) core::Log("line " + std::to_string(i) + std::string(40, '.'));
    platform::FlushLog();
    const std::string current = ReadFile(path_), older = ReadFile(path_ + ".1");
    EXPECT_LE(current.size(), kLimit);
    EXPECT_LE(older.size(), kLimit);
    EXPECT_GT(older.size(), kLimit - 100);
    EXPECT_FALSE(std::filesystem::exists(path_ + ".2"));
    // The newest line ends the current file; the older file ends where the current begins.
    EXPECT_EQ(current.substr(current.size() - 49), "line 299" + std::string(40, '.') + "\n");
    const int firstCurrent = std::stoi(current.substr(5));
    const std::size_t lastOlder = older.rfind("line ", older.size() - 2);
    EXPECT_EQ(std::stoi(older.substr(lastOlder + 5)), firstCurrent - 1);
    for (const std::string& file : {path_, path_ + ".1"}) {
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
    }

    // A file that others could read is tightened when the log opens it again.
    platform::SetLogFile("");
    platform::FlushLog();
    ::chmod(path_.c_str(), 0644);
    platform::SetLogFile(path_, kLimit);
    platform::FlushLog();
    struct stat st {};
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
