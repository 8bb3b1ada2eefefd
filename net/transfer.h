#pragma once
// How the server link reads a finished transfer.
#include <string>

#include "platform/http.h"

namespace net {

// True when a reply arrived with a status below 400; anything else is a failed transfer whose
// body is not read, whatever it holds.
inline bool TransferOk(const platform::HttpResult& result) {
    return result.success && result.status < 400;
}

// The error text of a failed transfer for the debug log.
inline std::string TransferError(const platform::HttpResult& result) {
    if (!result.error.empty()) return result.error;
    return "HTTP status " + std::to_string(result.status);
}

}  // namespace net
