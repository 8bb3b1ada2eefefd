#pragma once
// Resumable tasks: a coroutine started by the caller that waits for something (a transfer) and
// resumes on a later frame, never inside the call that started it.
//
//   engine::Task Send() {
//       auto result = platform::Http().Get(url);
//       co_await engine::Until([result] { return result->done; });
//       ... runs on the frame after the transfer ended ...
//   }
#include <coroutine>
#include <functional>

namespace engine {

// A fire-and-forget coroutine owned by the frame loop until it finishes.
class Task {
public:
    struct promise_type {
        Task get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept;
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
        promise_type();
    };
};

// Suspends until the condition holds, checked once per frame after the updates; it resumes
// on a later frame even when the condition already holds.
struct Until {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume() const noexcept {}
};

// Suspends until the next frame.
Until NextFrame();

}  // namespace engine
