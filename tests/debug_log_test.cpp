#include "platform/debug_log.h"

#include <gtest/gtest.h>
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

// Each line is in the file as soon as Log returns, so a crash right after loses nothing.
TEST_F(DebugLogTest, EveryLineIsInTheFileAndTheSinkAtOnce) {
    std::vector<std::string> seen;
    platform::SetLogSink([&](std::string_view line) { seen.emplace_back(line); });
    platform::SetLogFile(path_);
    platform::Log("Save To Local : {}");
    EXPECT_EQ(ReadFile(path_), "Save To Local : {}\n");
    platform::Log("second");
    EXPECT_EQ(ReadFile(path_), "Save To Local : {}\nsecond\n");
    EXPECT_EQ(seen, (std::vector<std::string>{"Save To Local : {}", "second"}));

    // A new run appends to what earlier runs wrote.
    platform::SetLogFile("");
    platform::Log("not in the file");
    platform::SetLogFile(path_);
    platform::Log("third");
    EXPECT_EQ(ReadFile(path_), "Save To Local : {}\nsecond\nthird\n");
}

TEST_F(DebugLogTest, LinesFromManyThreadsStayWhole) {
    platform::SetLogFile(path_);
    const std::string line(500, 'x');
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) platform::Log(line);
        });
    }
    for (auto& thread : threads) thread.join();
    std::istringstream text(ReadFile(path_));
    int count = 0;
    for (std::string read; std::getline(text, read); ++count) ASSERT_EQ(read, line);
    EXPECT_EQ(count, 8 * 200);
}

TEST_F(DebugLogTest, StderrGetsTheLinesWhenAsked) {
    testing::internal::CaptureStderr();
    platform::SetLogToStderr(true);
    platform::Log("headless line");
    platform::SetLogToStderr(false);
    platform::Log("quiet line");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "headless line\n");
}

}  // namespace
