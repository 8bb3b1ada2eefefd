#include "server/mail_queue.h"

namespace reef::server {

MailQueue::MailQueue(Mailer& mailer, std::function<void(const std::string&)> report,
                     std::size_t maxPending, std::size_t perRecipient, std::size_t perClient)
    : mailer_(mailer),
      report_(std::move(report)),
      maxPending_(maxPending),
      perRecipient_(perRecipient),
      perClient_(perClient) {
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

namespace {

std::size_t CountOf(const std::map<std::string, std::size_t>& counts, const std::string& key) {
    const auto it = counts.find(key);
    return it == counts.end() ? 0 : it->second;
}

void Uncount(std::map<std::string, std::size_t>& counts, const std::string& key) {
    const auto it = counts.find(key);
    if (it != counts.end() && --it->second == 0) counts.erase(it);
}

}  // namespace

bool MailQueue::HasRoomLocked(const std::string& to, const std::string& client) const {
    return pending_.size() < maxPending_ && CountOf(byRecipient_, to) < perRecipient_ &&
           (client.empty() || CountOf(byClient_, client) < perClient_);
}

bool MailQueue::HasRoom(const std::string& to, const std::string& client) {
    std::lock_guard lock(mutex_);
    return HasRoomLocked(to, client);
}

bool MailQueue::Enqueue(Mail mail, const std::string& client) {
    {
        std::lock_guard lock(mutex_);
        if (!HasRoomLocked(mail.to, client)) {
            report_("code mail not sent: the mail queue has no room for it");
            return false;
        }
        ++byRecipient_[mail.to];
        if (!client.empty()) ++byClient_[client];
        pending_.push_back({std::move(mail), client});
    }
    changed_.notify_all();
    return true;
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
        Queued next = std::move(pending_.front());
        pending_.pop_front();
        sending_ = true;
        lock.unlock();
        std::string error;
        if (!mailer_.Send(next.mail, &error)) report_("code mail not sent: " + error);
        lock.lock();
        Uncount(byRecipient_, next.mail.to);
        if (!next.client.empty()) Uncount(byClient_, next.client);
        sending_ = false;
        changed_.notify_all();
    }
}

}  // namespace reef::server
