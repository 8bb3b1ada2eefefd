#pragma once
// The HTTPS client that net/ uses. A transfer runs on the GUI thread's event loop; its result
// fills in later and is read by a task that resumes on a later frame.
#include <memory>
#include <string>

namespace platform {

// A transfer fails when no byte has moved for this long.
inline constexpr int kTransferTimeoutMs = 8'000;

struct HttpResult {
    bool done = false;       // the transfer has ended, one way or the other
    bool success = false;    // a reply arrived with a status below 400
    int status = 0;          // HTTP status, 0 when none arrived
    std::string body;        // the reply's body when success
    std::string error;       // the error text when not success
    std::string resultName;  // "Success", "ConnectionError", "ProtocolError"
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual std::shared_ptr<const HttpResult> Get(const std::string& url) = 0;
    virtual std::shared_ptr<const HttpResult> Post(const std::string& url, const std::string& body,
                                                   const std::string& contentType) = 0;
    virtual int InFlight() const = 0;  // transfers not yet done
};

HttpClient& Http();
void SetHttp(std::unique_ptr<HttpClient> client);

// The client on the system's network stack (created by Http() when none was installed).
// Needs a running Qt application object on this thread.
std::unique_ptr<HttpClient> MakeSystemHttpClient();

// TLS trusts the certificates in this PEM file instead of the system's CA store, for every
// request from now on; empty restores the system store. False when the file holds no
// certificate (then nothing is trusted, so that no request goes out unchecked).
bool SetCaFile(const std::string& path);

// Loads the TLS library and the system's TLS settings now, as the first request would.
void LoadTls();

}  // namespace platform
