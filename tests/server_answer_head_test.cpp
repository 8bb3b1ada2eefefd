// An answer's bytes as the server writes them equal those Beast's serializer writes for the
// same message, over statuses, versions, keep-alive, content types, bodies and HEAD.
#include <gtest/gtest.h>

#include <boost/beast/http.hpp>
#include <sstream>

#include "server/answer_head.h"

namespace reef::server {
namespace {

namespace http = boost::beast::http;

// The message as the server once built it: Content-Type, then keep_alive, then the length.
std::string BeastAnswer(int status, unsigned version, const std::string& contentType,
                        bool keepAlive, const std::string& body, bool head) {
    http::response<http::string_body> res{static_cast<http::status>(status), version};
    if (!contentType.empty()) res.set(http::field::content_type, contentType);
    res.keep_alive(keepAlive);
    if (head) {
        res.content_length(body.size());
    } else {
        res.body() = body;
        res.prepare_payload();
    }
    std::ostringstream out;
    out << res;
    return out.str();
}

TEST(AnswerHead, WritesTheBytesBeastWrites) {
    const std::string bodies[] = {"", "ok", std::string(70'000, 'b')};
    for (int status : {200, 400, 404, 413, 414, 429, 431, 500, 503, 599})
        for (unsigned version : {10u, 11u})
            for (bool keepAlive : {true, false})
                for (const char* type : {"", "text/plain", "application/json"})
                    for (const std::string& body : bodies)
                        for (bool head : {false, true}) {
                            SCOPED_TRACE(testing::Message() << status << " v" << version << " keep "
                                                            << keepAlive << " '" << type << "' "
                                                            << body.size() << " head " << head);
                            std::string ours;
                            AppendAnswerHead(ours, status, version, type, keepAlive, body.size());
                            if (!head) ours += body;
                            EXPECT_EQ(ours,
                                      BeastAnswer(status, version, type, keepAlive, body, head));
                        }
}

}  // namespace
}  // namespace reef::server
