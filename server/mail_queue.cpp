/*
 * Stores outgoing mails and lets one background thread hand them over. Enqueue only writes to the
 * store and raises asked_; Run sees the higher count, or its poll time running out, and takes due
 * mails through SendDue, with Send deciding the outcome of each. asked_, done_ and stop_ are
 * shared under mutex_, which is not held while mails are sent.
 */
#include "server/mail_queue.h"

#include <algorithm>
#include <chrono>

namespace reef::server {

MailQueue::MailQueue(Store& store, Mailer& mailer, const Clock& clock,
                     std::function<void(const std::string&)> report, MailQueueLimits limits)
    : store_(store), mailer_(mailer), clock_(clock), report_(std::move(report)), limits_(limits) {
    thread_ = std::thread([this] { Run(); });
}

MailQueue::~MailQueue() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

bool MailQueue::HasRoom(const std::string& to, const std::string& client) {
    return store_.MailQueueHasRoom(to, client, limits_.room);
}

bool MailQueue::Enqueue(Mail mail, const std::string& client) {
    mail.id = NewMailId();
    if (!store_.QueueMail(mail, client, NowMs(clock_), limits_.room)) {
        report_("code mail not sent: the mail queue has no room for it");
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        ++asked_;
    }
    changed_.notify_all();
    return true;
}

void MailQueue::Flush() {
    std::unique_lock lock(mutex_);
    const std::uint64_t mine = ++asked_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return done_ >= mine; });
}

MailOutcome MailQueue::Send(const QueuedMail& q) {
    const std::int64_t now = NowMs(clock_);
    if (now - q.queuedMs > limits_.maxAgeMs) {
        report_("code mail not sent: it waited too long");
        return {};
    }
    std::string error;
    if (mailer_.Send(q.mail, &error)) return {};
    if (q.tries + 1 >= limits_.maxTries) {
        report_("code mail not sent: " + error);
        return {};
    }
    report_("code mail not sent: " + error + " (it will be tried again)");
    // With the default limits, failures at tries 0, 1, 2 and 3 wait 5, 10, 20 and 40 seconds and
    // the next one gives up; the cap of 16 bounds the shift.
    const std::int64_t delay = limits_.firstRetryMs << std::min(q.tries, 16);
    return MailOutcome{true, now + delay};
}

bool MailQueue::SendDue() {
    try {
        while (
            store_.SendQueuedMail(NowMs(clock_), [this](const QueuedMail& q) { return Send(q); }))
            ;
        return true;
    } catch (const StoreError& e) {
        report_(std::string("mail queue: ") + e.what());
        return false;
    }
}

void MailQueue::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait_for(lock, std::chrono::milliseconds(limits_.pollMs),
                          [&] { return stop_ || asked_ > done_; });
        // Read before the lock is dropped: a request made during SendDue gets a higher number, so
        // asked_ stays above done_ and another look follows at once.
        const std::uint64_t looking = asked_;
        // A stop that arrives during a look is not seen here, so it still gets one more full pass.
        const bool stopping = stop_;
        lock.unlock();
        SendDue();
        lock.lock();
        done_ = std::max(done_, looking);
        changed_.notify_all();
        if (stopping) return;
    }
}

}  // namespace reef::server
