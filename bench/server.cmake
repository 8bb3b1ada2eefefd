# reefledger-server benchmarks; bench/server_wrk.sh measures the version check with wrk.
pkg_check_modules(SODIUM_B REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(HTTPLIB_B REQUIRED IMPORTED_TARGET cpp-httplib)
add_executable(server_bench server_bench.cpp)
target_link_libraries(server_bench PRIVATE server PkgConfig::SODIUM_B PkgConfig::HTTPLIB_B benchmark::benchmark)
target_compile_definitions(server_bench PRIVATE REEF_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
# bench/server_probe.sh runs these probes against a reefledger-server binary.
add_executable(server_probe server_probe.cpp)
target_link_libraries(server_probe PRIVATE server PkgConfig::HTTPLIB_B)
# scripts/cluster test runs this load through the balancer.
add_executable(cluster_load cluster_load.cpp)
target_link_libraries(cluster_load PRIVATE server PkgConfig::HTTPLIB_B)
