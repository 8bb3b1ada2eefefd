#include "engine/frame_loop.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/find.h"
#include "engine/frame_loop_internal.h"

namespace engine {

namespace {

// Work carries the number of the frame during (or after) which it was queued; it runs only
// in a frame with a higher number, so nothing runs inside the call that queued it.
struct Waiter {
    std::int64_t frame;
    std::function<bool()> condition;
    std::coroutine_handle<> handle;
};

struct Later {
    std::int64_t frame;
    std::function<void()> fn;
};

struct LoopState {
    std::int64_t frame = 0;  // the number of the frame running or last run
    std::vector<QPointer<Behaviour>> pendingStarts;
    std::vector<Waiter> waiters;
    std::vector<Later> later;
    int tasks = 0;
    std::unique_ptr<QTimer> timer;
};

LoopState& State() {
    static LoopState state;
    return state;
}

// Every live top-level window that holds components, the scene's first.
QList<QWidget*> Roots() {
    QList<QWidget*> roots;
    if (QWidget* scene = SceneRoot()) roots.append(scene->window());
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!roots.contains(w)) roots.append(w);
    }
    return roots;
}

void RunStarts() {
    auto& s = State();
    std::vector<QPointer<Behaviour>> due;
    due.swap(s.pendingStarts);
    std::vector<QPointer<Behaviour>> notShown;
    for (auto& b : due) {
        if (!b) continue;
        // A component hidden again before its Start gets it when it is next shown.
        if (!b->isVisible()) {
            notShown.push_back(b);
            continue;
        }
        FrameLoopAccess::Start(b.data());
    }
    s.pendingStarts.insert(s.pendingStarts.begin(), notShown.begin(), notShown.end());
}

void RunUpdates() {
    std::vector<QPointer<Behaviour>> order;
    for (QWidget* root : Roots()) {
        if (auto* b = qobject_cast<Behaviour*>(root)) order.emplace_back(b);
        for (Behaviour* b : root->findChildren<Behaviour*>()) order.emplace_back(b);
    }
    for (auto& b : order) {
        // An earlier Update may have hidden or deleted it.
        if (b && b->isVisible() && FrameLoopAccess::Started(b.data()))
            FrameLoopAccess::Update(b.data());
    }
}

// Runs every item of queue that is due (queued before this frame and ready), in queue order.
// Items queued while running stay behind the ones that were waiting already.
template <class Item, class Ready, class Run>
void RunDue(std::vector<Item>& queue, Ready ready, Run run) {
    std::vector<Item> current;
    current.swap(queue);
    std::vector<Item> keep;
    for (auto& item : current) {
        if (item.frame < State().frame && ready(item)) {
            run(item);
        } else {
            keep.push_back(std::move(item));
        }
    }
    keep.insert(keep.end(), std::make_move_iterator(queue.begin()),
                std::make_move_iterator(queue.end()));
    queue.swap(keep);
}

void ResumeTasks() {
    RunDue(
        State().waiters, [](Waiter& w) { return !w.condition || w.condition(); },
        [](Waiter& w) { w.handle.resume(); });
}

void RunLaterFunctions() {
    RunDue(
        State().later, [](Later&) { return true; }, [](Later& l) { l.fn(); });
}

}  // namespace

// The loop's view of a component's lifecycle.
void FrameLoopAccess::Start(Behaviour* b) {
    if (b->started_) return;
    b->started_ = true;
    b->Start();
}
void FrameLoopAccess::Update(Behaviour* b) { b->Update(); }
bool FrameLoopAccess::Started(const Behaviour* b) { return b->started_; }

namespace internal {

void QueueStart(Behaviour* behaviour) { State().pendingStarts.emplace_back(behaviour); }

void QueueWait(std::function<bool()> condition, std::coroutine_handle<> handle) {
    State().waiters.push_back({State().frame, std::move(condition), handle});
}

void TaskBegun() { ++State().tasks; }
void TaskEnded() { --State().tasks; }

}  // namespace internal

FrameLoop& FrameLoop::Instance() {
    static FrameLoop loop;
    return loop;
}

void FrameLoop::RunFrame() {
    auto& s = State();
    ++s.frame;
    RunStarts();
    RunUpdates();
    ResumeTasks();
    RunLaterFunctions();
}

void FrameLoop::StartTimer(int hz) {
    auto& s = State();
    if (!s.timer) {
        s.timer = std::make_unique<QTimer>();
        s.timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(s.timer.get(), &QTimer::timeout, [] { FrameLoop::Instance().RunFrame(); });
    }
    s.timer->start(hz > 0 ? 1000 / hz : 16);
}

void FrameLoop::StopTimer() {
    if (State().timer) State().timer->stop();
}

std::int64_t FrameLoop::FrameCount() const { return State().frame; }

void FrameLoop::RunLater(std::function<void()> fn) {
    if (fn) State().later.push_back({State().frame, std::move(fn)});
}

int FrameLoop::PendingTasks() const { return State().tasks; }

int FrameLoop::PendingLater() const { return static_cast<int>(State().later.size()); }

void FrameLoop::CancelPending() {
    auto& s = State();
    std::vector<Waiter> waiting;
    waiting.swap(s.waiters);
    for (auto& w : waiting) {
        // A destroyed task never reaches its final suspend, so it is counted off here.
        w.handle.destroy();
        internal::TaskEnded();
    }
    s.later.clear();
}

}  // namespace engine
