// The order of the steps of a frame and functions that run later.
#include "engine/frame_loop.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <memory>

#include "engine/behaviour.h"
#include "engine/task.h"
#include "engine_test_app.h"

namespace {

using Log = std::vector<std::string>;

// Logs its Start and Update, so the tests can check the order of steps within one RunFrame. Tasks
// and RunLater functions write to the same log. The loop is a single shared instance, so frame
// counts are compared with a value read beforehand.
class Recorder : public engine::Behaviour {
public:
    explicit Recorder(Log* log) : log_(log) {}

protected:
    void Start() override { log_->push_back("Start"); }
    void Update() override { log_->push_back("Update"); }

private:
    Log* log_;
};

// The entry comes after the co_await, so it can't be written before a frame has run.
engine::Task WaitOnce(Log* log) {
    co_await engine::NextFrame();
    log->push_back("task");
}

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override { EngineTestApp(); }
    engine::FrameLoop& loop = engine::FrameLoop::Instance();
};

TEST_F(FrameLoopTest, AFrameRunsStartsUpdatesTasksThenLaterFunctions) {
    Log log;
    Recorder component(&log);
    component.show();
    // Queued before the task yet logged after it: the kind of step sets the order, not the order
    // of the calls.
    loop.RunLater([&log] { log.push_back("later"); });
    WaitOnce(&log);
    EXPECT_TRUE(log.empty()) << "neither the task nor the function runs inside the call";
    const auto before = loop.FrameCount();
    loop.RunFrame();
    EXPECT_EQ(loop.FrameCount(), before + 1);
    EXPECT_EQ(log, (Log{"Start", "Update", "task", "later"}));
    EXPECT_EQ(loop.PendingLater(), 0);
}

TEST_F(FrameLoopTest, AFunctionQueuedDuringAFrameRunsInTheNextOne) {
    Log log;
    loop.RunLater([&] {
        log.push_back("first");
        // Waiting for the next frame keeps a function that queues itself again from holding up the
        // current one.
        loop.RunLater([&] { log.push_back("second"); });
    });
    loop.RunFrame();
    EXPECT_EQ(log, (Log{"first"}));
    EXPECT_EQ(loop.PendingLater(), 1);
    loop.RunFrame();
    EXPECT_EQ(log, (Log{"first", "second"}));
}

TEST_F(FrameLoopTest, TheTimerRunsFrames) {
    const auto before = loop.FrameCount();
    loop.StartTimer(60);
    QElapsedTimer waited;
    waited.start();
    // The time limit ends the wait if the timer never fires, and the check below then fails.
    while (loop.FrameCount() < before + 3 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    loop.StopTimer();
    EXPECT_GE(loop.FrameCount(), before + 3);
    const auto stopped = loop.FrameCount();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(loop.FrameCount(), stopped);
}

}  // namespace
