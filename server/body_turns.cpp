/*
 * Coroutines take a free turn at once or queue a waiter that lives in their own frame, then sleep
 * until Release or Stop takes it off the queue and wakes them.
 */
#include "server/body_turns.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace reef::server {

namespace asio = boost::asio;

BodyTurns::BodyTurns(int turns) : free_(std::max(1, turns)) {}

asio::awaitable<bool> BodyTurns::Acquire() {
    auto executor = co_await asio::this_coro::executor;
    // This expiry is never reached, so only a cancel ends the wait.
    asio::steady_timer wake(executor, asio::steady_timer::time_point::max());
    Waiter waiter{&wake, false};
    {
        std::lock_guard lock(mutex_);
        if (stopped_) co_return false;
        if (free_ > 0) {
            --free_;
            co_return true;
        }
        waiters_.push_back(&waiter);
    }
    boost::system::error_code ec;
    co_await wake.async_wait(asio::redirect_error(asio::use_awaitable, ec));
    co_return waiter.granted;
}

void BodyTurns::Release() {
    std::lock_guard lock(mutex_);
    // With waiters queued, the turn passes straight to the oldest and free_ stays unchanged, so a
    // newcomer cannot overtake it.
    if (waiters_.empty()) {
        ++free_;
        return;
    }
    Wake(waiters_.front(), true);
    waiters_.pop_front();
}

void BodyTurns::Stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    for (Waiter* w : waiters_) Wake(w, false);
    waiters_.clear();
}

void BodyTurns::Wake(Waiter* w, bool granted) {
    w->granted = granted;
    // The timer is not safe to use from several threads, so the cancel is posted to its own
    // executor.
    asio::post(w->timer->get_executor(), [t = w->timer] { t->cancel(); });
}

}  // namespace reef::server
