#pragma once
// The head of an answer, written straight into a buffer that a connection keeps: the status
// line, Content-Type, Connection and Content-Length, in the bytes and the order that
// Beast's serializer gives a response whose fields are set in that order.
#include <cstddef>
#include <string>
#include <string_view>

namespace reef::server {

// `version` as Beast counts it (11 for HTTP/1.1); `contentType` empty: none. Connection is
// "close" on a 1.1 answer that ends its connection, "keep-alive" on a 1.0 one that does not.
void AppendAnswerHead(std::string& out, int status, unsigned version, std::string_view contentType,
                      bool keepAlive, std::size_t contentLength);

}  // namespace reef::server
