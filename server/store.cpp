#include "server/store.h"

namespace reef::server {

const char* const kStoreSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  email TEXT PRIMARY KEY,
  pw_hash TEXT NOT NULL,
  created_ms BIGINT NOT NULL,
  save_time BIGINT NOT NULL DEFAULT 0,
  failed_logins INTEGER NOT NULL DEFAULT 0,
  blocked_until_ms BIGINT NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS backups (
  email TEXT PRIMARY KEY,
  data TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS codes (
  email TEXT PRIMARY KEY,
  code_hash TEXT NOT NULL,
  expires_ms BIGINT NOT NULL,
  tries INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS code_requests (
  email TEXT NOT NULL,
  at_ms BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS code_requests_email ON code_requests (email, at_ms);
CREATE INDEX IF NOT EXISTS code_requests_at ON code_requests (at_ms);
)sql";

std::unique_ptr<Store> OpenStore(const std::string& url, std::string* error) {
    if (url.rfind("sqlite:", 0) == 0) return OpenSqliteStore(url.substr(7), error);
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0)
        return OpenPostgresStore(url, error);
    *error = "unknown database URL (use sqlite:PATH or postgresql://...)";
    return nullptr;
}

}  // namespace reef::server
