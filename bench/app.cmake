# Headless launch of the app to the end of its first frame.
if(TARGET reefledger)
  add_executable(launch_bench launch_bench.cpp)
  target_link_libraries(launch_bench PRIVATE benchmark::benchmark)
  add_dependencies(launch_bench reefledger)
  target_compile_definitions(launch_bench PRIVATE REEF_APP_BIN="$<TARGET_FILE:reefledger>")
endif()
