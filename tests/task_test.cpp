// Resumable tasks: they wait for a condition and resume on a later frame, never inside the
// call that started them.
#include "engine/task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/behaviour.h"
#include "engine/frame_loop.h"
#include "engine_test_app.h"

namespace {

// A bare flag that notifies nobody, so a waiting task can learn of a change only when the loop
// checks it.
struct Transfer {
    bool done = false;
};

// The body runs inside the call as far as the co_await, so "sent" is logged before Send returns.
// The shared pointer is taken by value and so lives in the coroutine's frame; log is a raw pointer
// and must outlive the task.
engine::Task Send(std::shared_ptr<Transfer> transfer, std::vector<std::string>* log) {
    log->push_back("sent");
    co_await engine::UntilDone(transfer);
    log->push_back("resumed");
}

engine::Task SendByReference(std::shared_ptr<Transfer> transfer, std::vector<std::string>* log) {
    log->push_back("sent");
    // The lambda refers to the parameter, not to the caller's variable. Parameters live in the
    // coroutine frame, so the reference holds across the suspension.
    co_await engine::Until([&transfer] { return transfer->done; });
    log->push_back("resumed");
}

engine::Task Twice(std::vector<std::int64_t>* frames) {
    co_await engine::NextFrame();
    frames->push_back(engine::FrameLoop::Instance().FrameCount());
    co_await engine::NextFrame();
    frames->push_back(engine::FrameLoop::Instance().FrameCount());
}

// The wait comes first, so the exception is thrown while the loop resumes the task and not into
// the caller of Fails().
engine::Task Fails() {
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
}

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineTestApp();
        // The loop is one instance shared by all these tests, so a task left over from another
        // test would upset the counts below.
        ASSERT_EQ(loop.PendingTasks(), 0);
    }
    engine::FrameLoop& loop = engine::FrameLoop::Instance();
};

TEST_F(TaskTest, WaitsUntilTheTransferEndsAndResumesInAFrame) {
    auto transfer = std::make_shared<Transfer>();
    std::vector<std::string> log;
    Send(transfer, &log);
    EXPECT_EQ(log, (std::vector<std::string>{"sent"}));
    EXPECT_EQ(loop.PendingTasks(), 1);
    loop.RunFrame();
    loop.RunFrame();
    EXPECT_EQ(log.size(), 1u) << "still waiting";
    transfer->done = true;
    EXPECT_EQ(log.size(), 1u) << "the end of a transfer does not resume the task by itself";
    loop.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"sent", "resumed"}));
    EXPECT_EQ(loop.PendingTasks(), 0);
}

TEST_F(TaskTest, NeverResumesInsideTheCallThatStartedItEvenWhenAlreadyDone) {
    // Both ways of waiting must keep the rule: the library's UntilDone and a condition written by
    // hand.
    for (auto send : {Send, SendByReference}) {
        auto transfer = std::make_shared<Transfer>();
        transfer->done = true;
        std::vector<std::string> log;
        send(transfer, &log);
        EXPECT_EQ(log, (std::vector<std::string>{"sent"}));
        loop.RunFrame();
        EXPECT_EQ(log, (std::vector<std::string>{"sent", "resumed"}));
        // Only the local pointer is left, so the copy in the coroutine frame has gone with the
        // frame.
        EXPECT_EQ(transfer.use_count(), 1) << "the task let go of what it waited for";
    }
}

// A task started by an Update resumes on a later frame, not in the resume step of the frame
// that started it.
class Starter : public engine::Behaviour {
public:
    std::shared_ptr<Transfer> transfer = std::make_shared<Transfer>();
    std::vector<std::string> log;
    bool sent = false;

protected:
    void Update() override {
        if (sent) return;
        sent = true;
        // The transfer is done before the task starts, so only the rule about frames can hold the
        // task back.
        transfer->done = true;
        Send(transfer, &log);
    }
};

TEST_F(TaskTest, StartedDuringAFrameResumesOnALaterFrame) {
    Starter starter;
    starter.show();
    loop.RunFrame();
    EXPECT_EQ(starter.log, (std::vector<std::string>{"sent"}));
    loop.RunFrame();
    EXPECT_EQ(starter.log, (std::vector<std::string>{"sent", "resumed"}));
}

TEST_F(TaskTest, EachWaitTakesItsOwnFrame) {
    std::vector<std::int64_t> frames;
    const auto start = loop.FrameCount();
    Twice(&frames);
    loop.RunFrame();
    loop.RunFrame();
    // With a start count of 10 the task records 11 and 12: the count has already moved on when
    // tasks resume, and the second wait is not met in the same frame as the first.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{start + 1, start + 2}));
    EXPECT_EQ(loop.PendingTasks(), 0);
}

TEST_F(TaskTest, CancellingEndsWaitingTasksWithoutResumingThem) {
    auto transfer = std::make_shared<Transfer>();
    std::vector<std::string> log;
    Send(transfer, &log);
    EXPECT_GT(transfer.use_count(), 1) << "the waiting task holds the transfer";
    // Cancelling destroys the suspended coroutine, which releases its copy of the transfer; the
    // frame run afterwards shows that nothing is left to resume.
    loop.CancelPending();
    EXPECT_EQ(loop.PendingTasks(), 0);
    EXPECT_EQ(transfer.use_count(), 1) << "the task's frame was destroyed";
    transfer->done = true;
    loop.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"sent"}));
}

TEST_F(TaskTest, AnExceptionEndsOnlyThatTask) {
    // A second task waits alongside the failing one and must go on to its end.
    auto transfer = std::make_shared<Transfer>();
    std::vector<std::string> log;
    Send(transfer, &log);
    Fails();
    EXPECT_EQ(loop.PendingTasks(), 2);
    // The exception must not leave RunFrame, or it would end this test here.
    loop.RunFrame();
    EXPECT_EQ(loop.PendingTasks(), 1) << "the failing task ended, the other still waits";
    transfer->done = true;
    loop.RunFrame();
    EXPECT_EQ(loop.PendingTasks(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"sent", "resumed"}));
}

}  // namespace
