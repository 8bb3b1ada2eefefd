#include "server/descriptor_room.h"

#include <sys/resource.h>

#include <algorithm>

namespace reef::server {

namespace {
// Descriptors kept for what is not a connection: the database and its journal, the pool of
// PostgreSQL connections, mail, the usage log, the listening sockets and the I/O threads'.
constexpr long long kKept = 512;
}  // namespace

int ConnectionsWithinDescriptors(int wanted, int ports) {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) return wanted;
    const long long share = (static_cast<long long>(files.rlim_cur) - kKept) / std::max(1, ports);
    return static_cast<int>(std::clamp<long long>(share, 1, wanted));
}

}  // namespace reef::server
