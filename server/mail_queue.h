#pragma once
// Code mails go through a queue in the database that every server sharing it sends
// from: a request that asks for a mail answers once the mail is queued, a thread of each
// server hands queued mails to the mailer, and a mail whose server died before it was
// handed over is sent by another server.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "server/clock.h"
#include "server/mailer.h"
#include "server/store.h"

namespace reef::server {

struct MailQueueLimits {
    MailQueueRoom room;
    // How often the queue is looked at for mails that other servers left behind or that
    // are due for another try.
    std::int64_t pollMs = 1000;
    // A mail not handed over after this many tries, or this long after it was queued
    // (its code has expired by then), is given up.
    int maxTries = 5;
    std::int64_t maxAgeMs = 15 * 60 * 1000;
    std::int64_t firstRetryMs = 5000;  // doubles with each try
};

class MailQueue {
public:
    // `report` gets one line for each mail that could not be sent or queued.
    MailQueue(Store& store, Mailer& mailer, const Clock& clock,
              std::function<void(const std::string&)> report, MailQueueLimits limits = {});
    // Sends what is due, then stops; what is left stays queued.
    ~MailQueue();
    MailQueue(const MailQueue&) = delete;
    MailQueue& operator=(const MailQueue&) = delete;

    // Whether a mail to `to` asked for by `client` would be queued now.
    bool HasRoom(const std::string& to, const std::string& client);
    // Queues the mail asked for by `client` (empty: no client's share); false when the
    // queue has no room for it. Throws StoreError when the database fails.
    bool Enqueue(Mail mail, const std::string& client = {});
    // Waits until a look at the queue that began after this call found nothing due.
    void Flush();

private:
    void Run();
    // Sends every mail that is due; false when the database failed.
    bool SendDue();
    MailOutcome Send(const QueuedMail& q);

    Store& store_;
    Mailer& mailer_;
    const Clock& clock_;
    std::function<void(const std::string&)> report_;
    MailQueueLimits limits_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t asked_ = 0;  // looks asked for
    std::uint64_t done_ = 0;   // looks finished
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace reef::server
