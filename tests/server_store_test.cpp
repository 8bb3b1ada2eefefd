// The account stores on their own: backups byte for byte on both engines, and a
// PostgreSQL database made when backups were text.
#include <gmock/gmock.h>

#include "server/store.h"
#include "tests/server_fixture.h"

namespace reef::server::test {
namespace {

class StoreTest : public ServerTest {
protected:
    std::unique_ptr<Store> Open() {
        std::string error;
        auto store = OpenStore(
            options_.dbUrl.empty() ? "sqlite:" + (dir_ / "store.sqlite").string() : options_.dbUrl,
            &error);
        EXPECT_TRUE(store) << error;
        return store;
    }
};

TEST_P(StoreTest, BackupsKeepEveryByteValue) {
    auto store = Open();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->CreateAccount("all@example.com", "hash", 1));
    std::string all;
    for (int round = 0; round < 2; ++round)
        for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::vector<std::string> blobs = {all, std::string(1, '\0'), std::string("a\0b", 3),
                                            std::string(3, '\xff'), ""};
    for (const auto& blob : blobs) {
        SCOPED_TRACE(blob.size());
        ASSERT_TRUE(store->SaveBackup("all@example.com", blob, 7));
        EXPECT_EQ(store->LoadBackup("all@example.com"), blob);
    }
    // And after opening the store again.
    ASSERT_TRUE(store->SaveBackup("all@example.com", all, 8));
    store.reset();
    EXPECT_EQ(Open()->LoadBackup("all@example.com"), all);
}

TEST_P(StoreTest, FailedLoginsCountPerClientAndForTheAddress) {
    auto store = Open();
    ASSERT_TRUE(store);
    store->AddLoginFailure("a@example.com", "10.0.0.1", 100, 0);
    store->AddLoginFailure("a@example.com", "10.0.0.1", 200, 0);
    LoginFailures f = store->AddLoginFailure("a@example.com", "10.0.0.2", 300, 0);
    EXPECT_EQ(f.fromClient, 1);
    EXPECT_EQ(f.total, 3);
    store->SetLoginBlock("a@example.com", "10.0.0.1", 5000);
    store->SetLoginBlock("a@example.com", "", 6000);
    f = store->FindLoginFailures("a@example.com", "10.0.0.1");
    EXPECT_EQ(f.fromClient, 2);
    EXPECT_EQ(f.clientBlockedUntilMs, 5000);
    EXPECT_EQ(f.total, 3);
    EXPECT_EQ(f.addressBlockedUntilMs, 6000);
    // A success from one client clears its count and the address's, not the others'.
    store->ClearLoginFailures("a@example.com", "10.0.0.1");
    f = store->FindLoginFailures("a@example.com", "10.0.0.2");
    EXPECT_EQ(f.fromClient, 1);
    EXPECT_EQ(f.total, 0);
    // Counts untouched since the cut-off are forgotten.
    store->AddLoginFailure("b@example.com", "10.0.0.3", 1000, 400);
    f = store->FindLoginFailures("a@example.com", "10.0.0.2");
    EXPECT_EQ(f.fromClient, 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

// A backups table of the earlier form, with its text, becomes one of bytes.
TEST(PostgresStore, TextBackupsOfAnEarlierDatabaseAreKept) {
    PgSchema pg;
    std::string url;
    if (!pg.Create(&url))
        GTEST_SKIP() << "REEF_TEST_PG_URL is not set: no PostgreSQL to test against";
    PGconn* c = PQconnectdb(url.c_str());
    PGresult* r = PQexec(c,
                         "CREATE TABLE backups (email TEXT PRIMARY KEY, data TEXT NOT NULL);"
                         "INSERT INTO backups VALUES ('old@example.com', 'eyJhIjoi5Lit5paHIn0=');");
    EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(c);
    PQclear(r);
    PQfinish(c);
    std::string error;
    auto store = OpenStore(url, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->LoadBackup("old@example.com"), "eyJhIjoi5Lit5paHIn0=");
}

}  // namespace
}  // namespace reef::server::test
