#pragma once
// Argon2id hashes made and checked in worker processes of their own.
#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reef::server {

// A fixed number of single-threaded worker processes, forked when the pool is made and each
// reached over a socket pair. Each hash maps fresh memory for itself; in one process with
// many threads the faults and unmaps of those mappings queue on the process's one memory
// map, while in processes of their own they run side by side. A worker holds nothing of the
// server's: every descriptor but its socket is closed. At most one request runs in a worker
// at a time, so the number of workers bounds the hashes that run at once; the rest wait.
// A worker that dies is replaced: the request it was working on fails (nullopt), and one
// that could not even be handed to it goes to the replacement. The workers end with the
// pool.
class HashWorkers {
public:
    HashWorkers(unsigned count, unsigned passes, unsigned memoryKiB);
    ~HashWorkers();
    HashWorkers(const HashWorkers&) = delete;
    HashWorkers& operator=(const HashWorkers&) = delete;

    // The encoded hash of `password`; empty when the worker ran out of memory; nullopt when
    // the worker failed.
    std::optional<std::string> Hash(std::string_view password);
    // Whether `password` is the one `encoded` was made from; nullopt when the worker failed.
    std::optional<bool> Verify(const std::string& encoded, std::string_view password);
    // The workers' process ids, for tests.
    std::vector<pid_t> Ids() const;

private:
    struct Worker {
        pid_t pid = -1;
        int fd = -1;
    };
    std::optional<std::string> Ask(char op, std::string_view password, std::string_view encoded);
    bool Spawn(Worker& w);
    static void End(Worker& w);

    const unsigned passes_;
    const unsigned memoryKiB_;
    mutable std::mutex mutex_;
    std::condition_variable idleChanged_;
    std::vector<Worker> all_;        // every worker, for Ids() and the end
    std::vector<std::size_t> idle_;  // indexes into all_ of the workers free to take a request
};

}  // namespace reef::server
