#pragma once
// The deadline of a connection's current step (the wait for a request head, the write of an
// answer), kept by one timer per connection. A new deadline is a store; the timer is set
// again only when a step must end sooner than it goes off, and when it goes off early it
// waits on for the step then under way. A kept-alive connection that answers thousands of
// requests a second so costs no timer work per request.
#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstdint>
#include <memory>

namespace reef::server {

class StepDeadline : public std::enable_shared_from_this<StepDeadline> {
public:
    using Clock = std::chrono::steady_clock;
    // What happens to the socket when a step overruns.
    enum class Past {
        kCancel,  // its operations end, the socket stays open (a goodbye can still be said)
        kClose,   // the socket is closed
    };

    StepDeadline(const boost::asio::any_io_executor& executor, boost::asio::ip::tcp::socket& socket)
        : timer_(executor), socket_(&socket) {}

    // The step under way from now on ends by `at`.
    void Set(Clock::time_point at, Past past);
    // No deadline until the next Set.
    void Clear() { at_ = Clock::time_point::max(); }
    // The connection is over: the socket is not touched again.
    void End();

private:
    void Arm(Clock::time_point at);
    void Fire(std::uint64_t round, const boost::system::error_code& ec);

    boost::asio::steady_timer timer_;
    boost::asio::ip::tcp::socket* socket_;
    Clock::time_point at_ = Clock::time_point::max();
    Clock::time_point armedFor_ = Clock::time_point::max();
    Past past_ = Past::kCancel;
    std::uint64_t round_ = 0;  // the timer's current wait; older ones are stale
    bool ended_ = false;
};

// Owns a connection's deadline and ends it when the connection's frame goes.
class StepDeadlineHolder {
public:
    StepDeadlineHolder(const boost::asio::any_io_executor& executor,
                       boost::asio::ip::tcp::socket& socket)
        : deadline_(std::make_shared<StepDeadline>(executor, socket)) {}
    ~StepDeadlineHolder() { deadline_->End(); }
    StepDeadlineHolder(const StepDeadlineHolder&) = delete;
    StepDeadlineHolder& operator=(const StepDeadlineHolder&) = delete;
    StepDeadline* operator->() const { return deadline_.get(); }

private:
    std::shared_ptr<StepDeadline> deadline_;
};

}  // namespace reef::server
