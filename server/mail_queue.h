#pragma once
// Mails sent by a thread of their own, so that a request that asks for one answers at
// once and in the same time whether a mail goes out or not.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/mailer.h"

namespace reef::server {

class MailQueue {
public:
    // `report` gets one line for each mail that could not be sent or queued.
    MailQueue(Mailer& mailer, std::function<void(const std::string&)> report,
              std::size_t maxPending = 1000);
    // Sends what is queued, then stops.
    ~MailQueue();
    MailQueue(const MailQueue&) = delete;
    MailQueue& operator=(const MailQueue&) = delete;

    void Enqueue(Mail mail);
    // Waits until every mail queued so far has been handed over or has failed.
    void Flush();

private:
    void Run();

    Mailer& mailer_;
    std::function<void(const std::string&)> report_;
    std::size_t maxPending_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Mail> pending_;
    bool sending_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace reef::server
