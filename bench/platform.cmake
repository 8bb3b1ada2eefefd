# Platform benchmarks.
add_executable(pref_store_bench pref_store_bench.cpp)
target_link_libraries(pref_store_bench PRIVATE platform benchmark::benchmark)
