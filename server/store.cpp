#include "server/store.h"

namespace reef::server {

std::unique_ptr<Store> OpenStore(const std::string& url, std::string* error) {
    if (url.rfind("sqlite:", 0) == 0) return OpenSqliteStore(url.substr(7), error);
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0)
        return OpenPostgresStore(url, error);
    *error = "unknown database URL (use sqlite:PATH or postgresql://...)";
    return nullptr;
}

}  // namespace reef::server
