/*
 * Turns a database URL into an open Store and holds the SQL script that defines the tables.
 * OpenStore judges the URL by its prefix alone and leaves the opening, and any error from it, to
 * the function for that engine. Each statement of the script is IF NOT EXISTS, so it can run again
 * on a database that has the tables without touching their rows.
 */
#include "server/store.h"

namespace reef::server {

// `blobType` is pasted into the SQL as it is, so it must be a plain type name: "BLOB" gives `data
// BLOB NOT NULL`. A table that exists is passed over whole, so a column added here does not reach
// older databases.
std::string StoreSchema(const std::string& blobType) {
    return R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  email TEXT PRIMARY KEY,
  pw_hash TEXT NOT NULL,
  created_ms BIGINT NOT NULL,
  save_time BIGINT NOT NULL DEFAULT 0,
  -- No longer used (login_failures holds the counts); kept for databases made before.
  failed_logins INTEGER NOT NULL DEFAULT 0,
  blocked_until_ms BIGINT NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS backups (
  email TEXT PRIMARY KEY,
  data )sql" +
           blobType + R"sql( NOT NULL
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
CREATE INDEX IF NOT EXISTS codes_expires ON codes (expires_ms);
CREATE TABLE IF NOT EXISTS older_codes (
  email TEXT NOT NULL,
  code_hash TEXT NOT NULL,
  expires_ms BIGINT NOT NULL,
  PRIMARY KEY (email, code_hash)
);
CREATE INDEX IF NOT EXISTS older_codes_expires ON older_codes (expires_ms);
CREATE TABLE IF NOT EXISTS login_failures (
  email TEXT NOT NULL,
  client TEXT NOT NULL,
  failures INTEGER NOT NULL,
  blocked_until_ms BIGINT NOT NULL DEFAULT 0,
  last_ms BIGINT NOT NULL,
  PRIMARY KEY (email, client)
);
CREATE INDEX IF NOT EXISTS login_failures_last ON login_failures (last_ms);
CREATE TABLE IF NOT EXISTS known_clients (
  email TEXT NOT NULL,
  client TEXT NOT NULL,
  last_ms BIGINT NOT NULL,
  PRIMARY KEY (email, client)
);
CREATE TABLE IF NOT EXISTS mail_queue (
  id TEXT PRIMARY KEY,
  recipient TEXT NOT NULL,
  subject TEXT NOT NULL,
  body TEXT NOT NULL,
  client TEXT NOT NULL DEFAULT '',
  queued_ms BIGINT NOT NULL,
  tries INTEGER NOT NULL DEFAULT 0,
  next_ms BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS mail_queue_next ON mail_queue (next_ms);
)sql";
}

std::unique_ptr<Store> OpenStore(const std::string& url, std::string* error) {
    // With position 0, rfind matches only at the start; 7 is the length of "sqlite:", so
    // "sqlite:a.db" opens the path "a.db".
    if (url.rfind("sqlite:", 0) == 0) return OpenSqliteStore(url.substr(7), error);
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0)
        return OpenPostgresStore(url, error);
    *error = "unknown database URL (use sqlite:PATH or postgresql://...)";
    return nullptr;
}

}  // namespace reef::server
