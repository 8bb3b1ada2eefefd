#include "server/mail_queue.h"

namespace reef::server {

MailQueue::MailQueue(Mailer& mailer, std::function<void(const std::string&)> report,
                     std::size_t maxPending)
    : mailer_(mailer), report_(std::move(report)), maxPending_(maxPending) {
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

void MailQueue::Enqueue(Mail mail) {
    {
        std::lock_guard lock(mutex_);
        if (pending_.size() >= maxPending_) {
            report_("code mail not sent: the mail queue is full");
            return;
        }
        pending_.push_back(std::move(mail));
    }
    changed_.notify_all();
}

void MailQueue::Flush() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return pending_.empty() && !sending_; });
}

void MailQueue::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return stop_ || !pending_.empty(); });
        if (pending_.empty()) return;  // stopping, and everything is sent
        Mail mail = std::move(pending_.front());
        pending_.pop_front();
        sending_ = true;
        lock.unlock();
        std::string error;
        if (!mailer_.Send(mail, &error)) report_("code mail not sent: " + error);
        lock.lock();
        sending_ = false;
        changed_.notify_all();
    }
}

}  // namespace reef::server
