#pragma once
// Between the components and the frame loop: what a component's lifecycle hands to the loop.
#include <coroutine>
#include <functional>

namespace engine {
class Behaviour;

// The frame loop's access to a component's lifecycle steps.
struct FrameLoopAccess {
    static void Start(Behaviour* b);
    static void Update(Behaviour* b);
    static bool Started(const Behaviour* b);
};

namespace internal {

// A component that has run Awake and waits for its Start.
void QueueStart(Behaviour* behaviour);
// A task suspended until condition holds.
void QueueWait(std::function<bool()> condition, std::coroutine_handle<> handle);
void TaskBegun();
void TaskEnded();

}  // namespace internal
}  // namespace engine
