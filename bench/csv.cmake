# The CSV export and water-test import of 50,000 tests.
if(TARGET store)
  add_executable(csv_bench csv_bench.cpp)
  target_link_libraries(csv_bench PRIVATE store bench_save_record benchmark::benchmark)
endif()
