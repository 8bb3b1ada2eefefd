# reefledger-server: in-process servers on loopback with TLS (certificates from
# scripts/make-dev-cert), on SQLite and, when REEF_TEST_PG_URL is set, PostgreSQL.
# The tests' client is cpp-httplib.
find_package(PostgreSQL REQUIRED)
pkg_check_modules(SODIUM_T REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(HTTPLIB_T REQUIRED IMPORTED_TARGET cpp-httplib)
reef_test(server_accounts_test SOURCES server_accounts_test.cpp
  LIBS server PostgreSQL::PostgreSQL PkgConfig::SODIUM_T PkgConfig::HTTPLIB_T LABELS server)
reef_test(server_log_test SOURCES server_log_test.cpp
  LIBS server PostgreSQL::PostgreSQL PkgConfig::SODIUM_T PkgConfig::HTTPLIB_T LABELS server)
reef_test(server_process_test SOURCES server_process_test.cpp
  LIBS server PostgreSQL::PostgreSQL PkgConfig::SODIUM_T PkgConfig::HTTPLIB_T LABELS server)
add_dependencies(server_process_test reefledger-server)
reef_test(server_mail_test SOURCES server_mail_test.cpp
  LIBS server PostgreSQL::PostgreSQL PkgConfig::SODIUM_T PkgConfig::HTTPLIB_T LABELS server)
reef_test(server_http_test SOURCES server_http_test.cpp
  LIBS server PostgreSQL::PostgreSQL PkgConfig::SODIUM_T PkgConfig::HTTPLIB_T LABELS server)
reef_test(server_store_test SOURCES server_store_test.cpp
  LIBS server PostgreSQL::PostgreSQL PkgConfig::SODIUM_T PkgConfig::HTTPLIB_T LABELS server)
reef_test(server_secrets_test SOURCES server_secrets_test.cpp
  LIBS server PkgConfig::SODIUM_T LABELS server)
reef_test(server_answer_head_test SOURCES server_answer_head_test.cpp LIBS server LABELS server)
# Replicas on one database, the PROXY header, failover, the drain on stop, and a frozen
# database.
foreach(name server_replicas_test server_proxy_test server_failover_test server_drain_test
    server_pg_frozen_test)
  reef_test(${name} SOURCES ${name}.cpp
    LIBS server PostgreSQL::PostgreSQL PkgConfig::SODIUM_T PkgConfig::HTTPLIB_T LABELS server)
endforeach()
