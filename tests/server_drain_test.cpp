// A stop waits for the requests under way only so long: an upload that stalls past the
// drain time is cut, and the stop ends.
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "tests/server_fixture.h"

namespace reef::server::test {
namespace {

class DrainTest : public ServerTest {};

TEST_P(DrainTest, AnUploadThatStallsPastTheDrainTimeIsCut) {
    options_.http.drainTimeoutMs = 300;
    StartServer();
    ASSERT_EQ(Account().Get("creatRole", LoginJson("stall@example.com", "pw")).code, "200");
    const std::string body = UploadJson("stall@example.com", "pw", std::string(100'000, 'S'), "3");
    std::atomic<bool> halfway{false}, release{false};
    Answer upload;
    std::thread uploader([&] {
        httplib::SSLClient http("127.0.0.1", server_->AccountPort());
        http.set_ca_cert_path((CertDir() / "ca.pem").c_str());
        http.enable_server_certificate_verification(true);
        upload = ToAnswer(http.Post(
            "/saveData", body.size(),
            [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset == 0) {
                    sink.write(body.data(), body.size() / 2);
                    halfway = true;
                    return true;
                }
                while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return false;  // the client gives up
            },
            "application/json"));
    });
    while (!halfway) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto t0 = std::chrono::steady_clock::now();
    server_->Stop();
    // Well before the 30 s that a stalled body read is otherwise given.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10));
    release = true;
    uploader.join();
    EXPECT_NE(upload.code, "200");
}

INSTANTIATE_TEST_SUITE_P(Sqlite, DrainTest, testing::Values(Backend::Sqlite), BackendName);

}  // namespace
}  // namespace reef::server::test
