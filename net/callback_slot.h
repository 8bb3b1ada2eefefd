#pragma once
// A callback field that can be assigned like a function object and that counts its
// assignments, so that a one-shot dispatcher can tell whether the handler it just called put
// a new handler in its place.
#include <functional>
#include <utility>

namespace net {

template <typename Signature>
class CallbackSlot {
public:
    using Function = std::function<Signature>;

    CallbackSlot() = default;
    CallbackSlot(const CallbackSlot&) = delete;
    CallbackSlot& operator=(const CallbackSlot&) = delete;

    template <typename F>
    CallbackSlot& operator=(F&& f) {
        fn_ = Function(std::forward<F>(f));
        ++generation_;
        return *this;
    }
    CallbackSlot& operator=(std::nullptr_t) {
        fn_ = nullptr;
        ++generation_;
        return *this;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    const Function& function() const { return fn_; }
    unsigned generation() const { return generation_; }

private:
    Function fn_;
    unsigned generation_ = 0;
};

}  // namespace net
