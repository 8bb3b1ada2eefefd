# The settings screen's backup and restore on a heavy user's save record.
if(TARGET screens_account AND TARGET bench_save_record)
  add_executable(settings_bench settings_bench.cpp)
  target_link_libraries(settings_bench PRIVATE screens_account bench_save_record assets
    benchmark::benchmark)
  set_target_properties(settings_bench PROPERTIES AUTOUIC OFF)
endif()
