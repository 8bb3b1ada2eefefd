#include "server/step_deadline.h"

namespace reef::server {

void StepDeadline::Set(Clock::time_point at, Past past) {
    at_ = at;
    past_ = past;
    if (!ended_ && at < armedFor_) Arm(at);
}

void StepDeadline::End() {
    ended_ = true;
    at_ = Clock::time_point::max();
    timer_.cancel();
}

void StepDeadline::Arm(Clock::time_point at) {
    armedFor_ = at;
    const std::uint64_t round = ++round_;
    timer_.expires_at(at);  // a wait already set ends as cancelled, or goes stale
    timer_.async_wait([self = shared_from_this(), round](const boost::system::error_code& ec) {
        self->Fire(round, ec);
    });
}

void StepDeadline::Fire(std::uint64_t round, const boost::system::error_code& ec) {
    if (ec || round != round_ || ended_) return;
    armedFor_ = Clock::time_point::max();
    if (at_ == Clock::time_point::max()) return;  // no step under way; the next Set arms
    if (Clock::now() < at_) {
        Arm(at_);  // a later step than the one it was set for
        return;
    }
    at_ = Clock::time_point::max();
    boost::system::error_code ignored;
    if (past_ == Past::kClose)
        socket_->close(ignored);
    else
        socket_->cancel(ignored);
}

}  // namespace reef::server
