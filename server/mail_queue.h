#pragma once
// Mails sent by a thread of their own, so that a request that asks for one answers at
// once and in the same time whether a mail goes out or not.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/mailer.h"

namespace reef::server {

class MailQueue {
public:
    // `report` gets one line for each mail that could not be sent or queued. At most
    // `maxPending` mails wait in all, `perRecipient` for one address and `perClient` asked
    // for by one client address, so that no one client can fill the queue for the others.
    MailQueue(Mailer& mailer, std::function<void(const std::string&)> report,
              std::size_t maxPending = 1000, std::size_t perRecipient = 5,
              std::size_t perClient = 20);
    // Sends what is queued, then stops.
    ~MailQueue();
    MailQueue(const MailQueue&) = delete;
    MailQueue& operator=(const MailQueue&) = delete;

    // Whether a mail to `to` asked for by `client` would be queued now.
    bool HasRoom(const std::string& to, const std::string& client);
    // Queues the mail; false (and a report) when there is no room for it.
    bool Enqueue(Mail mail, const std::string& client = {});
    // Waits until every mail queued so far has been handed over or has failed.
    void Flush();

private:
    void Run();

    Mailer& mailer_;
    std::function<void(const std::string&)> report_;
    bool HasRoomLocked(const std::string& to, const std::string& client) const;

    std::size_t maxPending_;
    std::size_t perRecipient_;
    std::size_t perClient_;
    std::mutex mutex_;
    std::condition_variable changed_;
    struct Queued {
        Mail mail;
        std::string client;
    };
    std::deque<Queued> pending_;
    std::map<std::string, std::size_t> byRecipient_;
    std::map<std::string, std::size_t> byClient_;
    bool sending_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace reef::server
