// The load of `scripts/cluster test`: clients that back up, restore and log in through
// the balancer for a while, each on an account of its own. At the end every account's
// backup is read back and compared with the last one that was answered "200" (or an
// upload whose answer never came, which may have landed); it prints the counts, the
// errors around each fault that the script noted, and the longest time without a
// successful answer. Exit status 1 when an acknowledged backup was lost or a download
// answered "200" with data that was never uploaded.
//   cluster_load --host ADDR --ca FILE [--clients N] [--seconds S] [--events FILE]
#include <httplib.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "server/wire.h"

namespace {

using Clock = std::chrono::system_clock;

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
        .count();
}

struct Outcome {
    std::int64_t atMs;
    bool ok;
};

struct Account {
    std::string email;
    std::string acked;                // the last upload answered "200"
    std::set<std::string> uncertain;  // uploads after it whose outcome is unknown
    std::set<std::string> sent;       // every upload ever sent
};

struct Options {
    std::string host = "127.0.0.50";
    std::string ca;
    int clients = 50;
    int seconds = 60;
    std::string events;
};

std::string Code(const std::string& body) {
    const std::string head = "{\"code\":\"";
    if (body.rfind(head, 0) != 0) return "";
    return body.substr(head.size(), body.find('"', head.size()) - head.size());
}
std::string Data(const std::string& body) {
    const std::string mid = "\",\"data\":\"";
    auto at = body.find(mid);
    return at == std::string::npos
               ? ""
               : body.substr(at + mid.size(), body.size() - at - mid.size() - 2);
}

class Client {
public:
    Client(const Options& o) : http_(o.host, 12342) {
        http_.set_ca_cert_path(o.ca.c_str());
        http_.enable_server_certificate_verification(true);
        http_.set_url_encode(false);
        http_.set_connection_timeout(2, 0);
        http_.set_read_timeout(15, 0);
        http_.set_keep_alive(true);
    }
    // The reply record's body, or "" when the transfer failed or the status was not 200.
    std::string Get(const std::string& command, const std::string& json) {
        auto r = http_.Get(("/" + command + "?" + reef::server::QueryEncode(json)).c_str());
        return r && r->status == 200 ? r->body : "";
    }
    std::string Post(const std::string& command, const std::string& json) {
        auto r = http_.Post(("/" + command).c_str(), json, "application/json");
        return r && r->status == 200 ? r->body : "";
    }

private:
    httplib::SSLClient http_;
};

std::string Login(const std::string& email) {
    return "{\"email\":\"" + email + "\",\"passWord\":\"load-pw\"}";
}

}  // namespace

int main(int argc, char** argv) {
    // A replica killed under a connection must fail that request, not end the load.
    ::signal(SIGPIPE, SIG_IGN);
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--host")
            o.host = argv[i + 1];
        else if (a == "--ca")
            o.ca = argv[i + 1];
        else if (a == "--clients")
            o.clients = std::stoi(argv[i + 1]);
        else if (a == "--seconds")
            o.seconds = std::stoi(argv[i + 1]);
        else if (a == "--events")
            o.events = argv[i + 1];
    }
    const std::int64_t start = NowMs();
    const std::string run = std::to_string(start);
    std::vector<Account> accounts(o.clients);
    std::mutex mutex;
    std::vector<Outcome> outcomes;
    std::atomic<int> wrongData{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int c = 0; c < o.clients; ++c) {
        accounts[c].email = "load" + std::to_string(c) + "-" + run + "@example.com";
        threads.emplace_back([&, c] {
            Account& me = accounts[c];
            Client client(o);
            auto note = [&](bool ok) {
                std::lock_guard lock(mutex);
                outcomes.push_back({NowMs(), ok});
            };
            bool made = false;
            for (int round = 0; !stop; ++round) {
                if (!made || round % 3 == 2) {
                    const std::string body = client.Get("creatRole", Login(me.email));
                    made = made || Code(body) == "200";
                    note(Code(body) == "200");
                } else if (round % 3 == 0) {
                    const std::string blob =
                        "c" + std::to_string(c) + "r" + std::to_string(round) +
                        std::string(3000 + (round * 37) % 2000, 'A' + round % 26);
                    me.sent.insert(blob);
                    const std::string body = client.Post(
                        "saveData", "{\"email\":\"" + me.email +
                                        "\",\"passWord\":\"load-pw\",\"data\":\"" + blob +
                                        "\",\"saveTime\":\"" + std::to_string(round + 1) + "\"}");
                    const bool ok = Code(body) == "200";
                    if (ok) {
                        me.acked = blob;
                        me.uncertain.clear();
                    } else {
                        me.uncertain.insert(blob);
                    }
                    note(ok);
                } else {
                    const std::string body = client.Get("downloadData", Login(me.email));
                    const std::string code = Code(body);
                    if (code == "200" && !me.sent.count(Data(body))) ++wrongData;
                    // No backup yet is a right answer before the first upload.
                    note(code == "200" || (code == "307" && me.acked.empty()));
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::seconds(o.seconds));
    stop = true;
    for (auto& t : threads) t.join();
    const std::int64_t end = NowMs();

    // Every acknowledged backup reads back as it was sent (or as a later upload whose
    // answer was lost), once the cluster has settled.
    int lost = 0, checked = 0;
    Client reader(o);
    for (const Account& a : accounts) {
        if (a.acked.empty()) continue;
        std::string body;
        for (int i = 0; i < 50 && Code(body) != "200"; ++i) {
            body = reader.Get("downloadData", Login(a.email));
            if (Code(body) != "200") std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        ++checked;
        const std::string data = Data(body);
        if (data != a.acked && !a.uncertain.count(data)) {
            ++lost;
            std::fprintf(stderr, "cluster_load: %s lost its acknowledged backup\n",
                         a.email.c_str());
        }
    }

    std::sort(outcomes.begin(), outcomes.end(),
              [](const Outcome& x, const Outcome& y) { return x.atMs < y.atMs; });
    auto gap = [&](std::int64_t from, std::int64_t to) {
        std::int64_t last = from, longest = 0;
        for (const Outcome& r : outcomes) {
            if (r.atMs < from || r.atMs > to || !r.ok) continue;
            longest = std::max(longest, r.atMs - last);
            last = r.atMs;
        }
        return std::max(longest, to - last);
    };
    auto errors = [&](std::int64_t from, std::int64_t to) {
        int n = 0;
        for (const Outcome& r : outcomes) n += !r.ok && r.atMs >= from && r.atMs < to;
        return n;
    };
    int ok = 0;
    for (const Outcome& r : outcomes) ok += r.ok;
    std::printf("requests %zu ok %d errors %zu over %.1f s\n", outcomes.size(), ok,
                outcomes.size() - ok, (end - start) / 1000.0);
    // Each fault's window runs to the next fault (or the end).
    struct Event {
        std::int64_t atMs;
        std::string name;
    };
    std::vector<Event> events;
    if (!o.events.empty()) {
        std::ifstream in(o.events);
        Event e;
        while (in >> e.atMs >> e.name) events.push_back(e);
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::int64_t to = i + 1 < events.size() ? events[i + 1].atMs : end;
        std::printf("fault %s: errors %d, longest time without a successful answer %.2f s\n",
                    events[i].name.c_str(), errors(events[i].atMs, to),
                    gap(events[i].atMs, to) / 1000.0);
    }
    std::printf("longest time without a successful answer %.2f s\n", gap(start, end) / 1000.0);
    std::printf("acknowledged backups checked %d lost %d; downloads of data never sent %d\n",
                checked, lost, wrongData.load());
    return lost == 0 && wrongData == 0 && checked > 0 ? 0 : 1;
}
