#pragma once
// Connections within the descriptors the process may hold: each port's cap is kept below its
// share of the soft limit, with room left for the database, the mail and the log files, so
// that a flood is refused at the cap instead of making every accept and open fail.
namespace reef::server {

// The connections one of `ports` may hold: `wanted`, or less when the descriptor limit is
// lower.
int ConnectionsWithinDescriptors(int wanted, int ports);

}  // namespace reef::server
