# The due check at start and the `remind` command on a heavy record.
if(TARGET reefledger)
  add_executable(reminders_bench reminders_bench.cpp)
  target_link_libraries(reminders_bench PRIVATE reminders bench_save_record benchmark::benchmark)
  add_dependencies(reminders_bench reefledger)
  target_compile_definitions(reminders_bench PRIVATE REEF_APP_BIN="$<TARGET_FILE:reefledger>")
  set_target_properties(reminders_bench PROPERTIES AUTOUIC OFF)
endif()
