#pragma once
// PostgreSQL within bounded time: a connection that gives up connecting and whose TCP link is
// probed while idle, and a statement that the client itself abandons, dropping the
// connection, when no answer comes by its deadline (a frozen server cannot end its own
// statements). A request that waits on the database then fails in seconds, not hangs.
#include <libpq-fe.h>

#include <chrono>
#include <string>

namespace reef::server {

struct PgDeadlines {
    int connectSeconds = 3;
    std::chrono::milliseconds statement{5000};
};

// Connects to url with the deadlines as defaults (the URL's own settings win). Null with
// error set on failure.
PGconn* ConnectWithin(const std::string& url, const PgDeadlines& deadlines, std::string* error);

// PQexecParams that waits at most `within` for the whole answer. On a timeout it returns
// null and breaks the connection (PQstatus turns CONNECTION_BAD), so that it is not used again.
PGresult* ExecWithin(PGconn* conn, const char* sql, int count, const char* const* values,
                     const int* lengths, const int* formats, int resultFormat,
                     std::chrono::milliseconds within);

}  // namespace reef::server
