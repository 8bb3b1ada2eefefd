#pragma once
// Turns for reading large request bodies, shared by the connections of every I/O thread,
// so that only a few large bodies are held in memory at once.
#include <boost/asio/awaitable.hpp>
#include <boost/asio/steady_timer.hpp>
#include <deque>
#include <mutex>
#include <utility>

namespace reef::server {

class BodyTurns {
public:
    explicit BodyTurns(int turns);

    // True with a turn; false when the server stops meanwhile. A waiter is woken exactly
    // once, by whoever takes it off the queue, on its own thread.
    boost::asio::awaitable<bool> Acquire();
    void Release();
    // Wakes every waiter without a turn, and refuses turns from now on.
    void Stop();

private:
    struct Waiter {
        boost::asio::steady_timer* timer;
        bool granted;
    };
    static void Wake(Waiter* w, bool granted);

    std::mutex mutex_;
    int free_;
    bool stopped_ = false;
    std::deque<Waiter*> waiters_;
};

// Holds one turn while it lives.
class Turn {
public:
    Turn() = default;
    explicit Turn(BodyTurns* turns) : turns_(turns) {}
    Turn(Turn&& other) noexcept : turns_(std::exchange(other.turns_, nullptr)) {}
    Turn& operator=(Turn&& other) noexcept {
        Reset();
        turns_ = std::exchange(other.turns_, nullptr);
        return *this;
    }
    ~Turn() { Reset(); }
    void Reset() {
        if (turns_) turns_->Release();
        turns_ = nullptr;
    }

private:
    BodyTurns* turns_ = nullptr;
};

}  // namespace reef::server
