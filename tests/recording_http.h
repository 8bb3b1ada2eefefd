#pragma once
// An HTTP client that answers every request at once and keeps its URL: what the usage log
// sends, as it leaves the app. Installed for one test with platform::SetHttp.
#include <memory>
#include <string>
#include <vector>

#include "platform/http.h"

class RecordingHttp : public platform::HttpClient {
public:
    explicit RecordingHttp(std::vector<std::string>* urls) : urls_(urls) {}
    std::shared_ptr<const platform::HttpResult> Get(const std::string& url) override {
        urls_->push_back(url);
        auto result = std::make_shared<platform::HttpResult>();
        result->done = result->success = true;
        result->status = 200;
        result->resultName = "Success";
        return result;
    }
    std::shared_ptr<const platform::HttpResult> Post(const std::string& url, const std::string&,
                                                     const std::string&) override {
        return Get(url);
    }
    int InFlight() const override { return 0; }

    // How many of urls are usage-log lines of event.
    static int Events(const std::vector<std::string>& urls, const std::string& event) {
        int n = 0;
        for (const std::string& url : urls)
            if (url.find("/log/?data=") != std::string::npos && url.ends_with("%7C" + event)) ++n;
        return n;
    }

private:
    std::vector<std::string>* urls_;
};
