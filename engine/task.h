#pragma once
// Resumable tasks: a coroutine started by the caller that waits for something (a transfer) and
// resumes on a later frame, never inside the call that started it.
//
//   engine::Task Send() {
//       auto result = platform::Http().Get(url);
//       co_await engine::UntilDone(result);   // or: engine::Until([&result] { ... })
//       ... runs on the frame after the transfer ended ...
//   }
//
// A lambda written inside the co_await must capture by reference (the coroutine's locals live
// in its frame while it waits) or capture only trivially destructible values: GCC 12 destroys
// a lambda temporary of a co_await expression twice, so a captured shared_ptr is released
// twice. UntilDone builds its lambda outside the coroutine and is safe with shared pointers.
#include <coroutine>
#include <functional>
#include <memory>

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

// Suspends until result->done holds (a transfer's result, or anything with a done flag).
template <class T>
Until UntilDone(std::shared_ptr<T> result) {
    return Until{[result = std::move(result)] { return result && result->done; }};
}

}  // namespace engine
