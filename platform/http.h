#pragma once
// The HTTPS client that net/ uses. A transfer runs on the GUI thread's event loop; its result
// fills in later and is read by a task that resumes on a later frame.
#include <memory>
#include <string>

namespace platform {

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

}  // namespace platform
