// A PostgreSQL that stops answering (frozen, as by SIGSTOP): account requests fail with the
// server's refusal within seconds instead of hanging, and go on once it answers again.
#include <chrono>
#include <regex>

#include "server/refusal_codes.h"
#include "tests/freezing_proxy.h"
#include "tests/server_fixture.h"

namespace reef::server::test {
namespace {

class FrozenDatabaseTest : public ServerTest {};

TEST_P(FrozenDatabaseTest, RequestsFailWithinSecondsAndRecover) {
    // The database is reached through a forwarder that can freeze.
    std::smatch where;
    const std::string url = options_.dbUrl;
    ASSERT_TRUE(std::regex_search(url, where, std::regex("@([0-9.]+):([0-9]+)/")))
        << "a URL of the form postgresql://USER@HOST:PORT/DB: " << url;
    reef_test::FreezingProxy proxy(where[1], std::stoi(where[2]));
    options_.dbUrl = std::string(where.prefix()) + "@127.0.0.1:" + std::to_string(proxy.Port()) +
                     "/" + std::string(where.suffix());
    StartServer();
    ASSERT_EQ(Account().Get("creatRole", LoginJson("ice@example.com", "pw")).code, "200");

    proxy.Freeze(true);
    // One request on a connection that the pool holds already, then more than the pool
    // holds, each on its own client: none waits long.
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const Answer answer = Account().Get("downloadData", LoginJson("ice@example.com", "pw"));
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(answer.code, codes::kServerFailed);
        EXPECT_LT(waited, std::chrono::seconds(12));
    }

    proxy.Freeze(false);
    EXPECT_EQ(Account().Get("creatRole", LoginJson("ice@example.com", "pw")).code, "200");
}

INSTANTIATE_TEST_SUITE_P(Backends, FrozenDatabaseTest, testing::Values(Backend::Postgres),
                         BackendName);

}  // namespace
}  // namespace reef::server::test
