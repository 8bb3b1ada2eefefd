#include "engine/task.h"

#include <QtGlobal>
#include <exception>

#include "engine/frame_loop_internal.h"

namespace engine {

Task::promise_type::promise_type() { internal::TaskBegun(); }

std::suspend_never Task::promise_type::final_suspend() noexcept {
    internal::TaskEnded();
    return {};
}

void Task::promise_type::unhandled_exception() noexcept {
    // A task is the end of its call chain: an exception stops the task and nothing else.
    try {
        throw;
    } catch (const std::exception& e) {
        qCritical("task stopped by an exception: %s", e.what());
    } catch (...) {
        qCritical("task stopped by an exception");
    }
}

void Until::await_suspend(std::coroutine_handle<> handle) {
    internal::QueueWait(condition, handle);
}

Until NextFrame() { return Until{nullptr}; }

}  // namespace engine
