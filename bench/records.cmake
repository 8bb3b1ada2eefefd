# The heavy save-record generator, shared with other benchmarks.
add_library(bench_save_record STATIC save_record_generator.cpp)
target_include_directories(bench_save_record PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(bench_save_record PUBLIC records)

find_package(nlohmann_json CONFIG REQUIRED)
find_package(simdjson CONFIG REQUIRED)
add_executable(save_record_bench save_record_bench.cpp)
target_link_libraries(save_record_bench PRIVATE bench_save_record store
  nlohmann_json::nlohmann_json simdjson::simdjson benchmark::benchmark)

# Run by hand: checks every float of the stored form (minutes on all cores).
add_executable(save_record_float_check save_record_float_check.cpp)
target_link_libraries(save_record_float_check PRIVATE records simdjson::simdjson Threads::Threads)

# The records as files, for the app and bench/save_record_figures.sh.
add_executable(save_record_json save_record_json.cpp)
target_link_libraries(save_record_json PRIVATE bench_save_record)
