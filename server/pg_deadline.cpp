#include "server/pg_deadline.h"

#include <poll.h>
#include <sys/socket.h>

namespace reef::server {

namespace {

// The connection is given up: the socket's end makes libpq see it closed.
void Break(PGconn* conn) {
    ::shutdown(PQsocket(conn), SHUT_RDWR);
    PQconsumeInput(conn);
}

// Waits for the socket until the deadline; false when it passed.
bool WaitFor(PGconn* conn, short events, std::chrono::steady_clock::time_point deadline) {
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd fd{PQsocket(conn), events, 0};
        const int n = ::poll(&fd, 1, static_cast<int>(left.count()));
        if (n > 0) return true;
        if (n == 0) return false;
    }
}

}  // namespace

PGconn* ConnectWithin(const std::string& url, const PgDeadlines& deadlines, std::string* error) {
    const std::string connect = std::to_string(deadlines.connectSeconds);
    const std::string userTimeout = std::to_string(deadlines.statement.count());
    // Defaults first: what the URL (expanded from dbname) says overrides them.
    const char* keys[] = {
        "connect_timeout",  "keepalives",       "keepalives_idle", "keepalives_interval",
        "keepalives_count", "tcp_user_timeout", "dbname",          nullptr};
    const char* values[] = {connect.c_str(),     "1",         "10",   "3", "3",
                            userTimeout.c_str(), url.c_str(), nullptr};
    PGconn* c = PQconnectdbParams(keys, values, 1);
    auto fail = [&](const char* what) -> PGconn* {
        *error = std::string("postgresql: ") + what;
        PQfinish(c);
        return nullptr;
    };
    if (PQstatus(c) != CONNECTION_OK) return fail(PQerrorMessage(c));
    // The deadline of a statement is kept here, by dropping the connection, and not by the
    // server's statement_timeout: that would end a COMMIT waiting for a synchronous
    // standby with success though the standby never got it, and a failover would then
    // lose a write that was answered as stored. The server is told to look for a client
    // that went, so that a statement given up here stops there too.
    if (PQserverVersion(c) >= 140000) {
        const std::string set = "SET client_connection_check_interval = 1000";
        PGresult* r =
            ExecWithin(c, set.c_str(), 0, nullptr, nullptr, nullptr, 0, deadlines.statement);
        const bool ok = r && PQresultStatus(r) == PGRES_COMMAND_OK;
        const std::string why = r ? PQresultErrorMessage(r) : "no answer in time";
        PQclear(r);
        if (!ok) return fail(why.c_str());
    }
    return c;
}

PGresult* ExecWithin(PGconn* conn, const char* sql, int count, const char* const* values,
                     const int* lengths, const int* formats, int resultFormat,
                     std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    if (!PQsendQueryParams(conn, sql, count, nullptr, values, lengths, formats, resultFormat))
        return PQmakeEmptyPGresult(conn, PGRES_FATAL_ERROR);
    // The statement goes out whole, however large its values.
    int flushed;
    while ((flushed = PQflush(conn)) == 1) {
        if (!WaitFor(conn, POLLOUT | POLLIN, deadline)) {
            Break(conn);
            return nullptr;
        }
        if (!PQconsumeInput(conn)) break;
    }
    // Then every result up to the end; the last one that carries an error, else the first.
    PGresult* kept = nullptr;
    while (true) {
        while (PQisBusy(conn)) {
            if (!WaitFor(conn, POLLIN, deadline)) {
                PQclear(kept);
                Break(conn);
                return nullptr;
            }
            if (!PQconsumeInput(conn)) break;
        }
        PGresult* next = PQgetResult(conn);
        if (!next) break;
        const auto status = PQresultStatus(next);
        if (!kept || status == PGRES_FATAL_ERROR) {
            PQclear(kept);
            kept = next;
        } else {
            PQclear(next);
        }
    }
    return kept ? kept : PQmakeEmptyPGresult(conn, PGRES_FATAL_ERROR);
}

}  // namespace reef::server
