/*
 * Appends a whole answer head, up to and including the blank line, after whatever the buffer
 * already holds.
 */
#include "server/answer_head.h"

#include <boost/beast/http/status.hpp>
#include <charconv>
#include <ostream>  // Beast's status header prints its string_view to streams

namespace reef::server {

void AppendAnswerHead(std::string& out, int status, unsigned version, std::string_view contentType,
                      bool keepAlive, std::size_t contentLength) {
    // Each number is split into decimal digits: version 11 gives "1.1" and status 404 gives "404".
    // The array has no closing NUL, so it is appended by its size.
    const char line[] = {
        static_cast<char>('0' + version / 10), '.',
        static_cast<char>('0' + version % 10), ' ',
        static_cast<char>('0' + status / 100), static_cast<char>('0' + (status / 10) % 10),
        static_cast<char>('0' + status % 10),  ' '};
    out += "HTTP/";
    out.append(line, sizeof line);
    out += boost::beast::http::obsolete_reason(static_cast<boost::beast::http::status>(status));
    out += "\r\n";
    if (!contentType.empty()) {
        out += "Content-Type: ";
        out += contentType;
        out += "\r\n";
    }
    if (version < 11 && keepAlive) out += "Connection: keep-alive\r\n";
    if (version >= 11 && !keepAlive) out += "Connection: close\r\n";
    // The largest 64-bit length has 20 digits, so the conversion cannot run out of room and its
    // error code is not looked at.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, contentLength).ptr;
    out += "Content-Length: ";
    out.append(digits, end);
    out += "\r\n\r\n";
}

}  // namespace reef::server
