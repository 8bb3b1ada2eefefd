#pragma once
// The run's choice of servers: the command line's --server HOST (both regions) and
// --ca-file PATH, set by the app before the scene is built and read by the server link.
// An empty field means the build's setting. Plain C++, header only.
#include <string>
#include <utility>

namespace platform {

struct ServerSettings {
    std::string hostEn;  // host of the international region
    std::string hostCn;  // host of the Chinese region
    std::string caFile;  // PEM file of the CA that TLS trusts instead of the system's store
};

inline ServerSettings& InstalledServerSettings() {
    static ServerSettings settings;
    return settings;
}

inline const ServerSettings& Servers() { return InstalledServerSettings(); }
inline void SetServers(ServerSettings settings) { InstalledServerSettings() = std::move(settings); }

}  // namespace platform
