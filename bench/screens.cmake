# The dashboard's refresh on a heavy user's save record.
if(TARGET screens_dashboard AND TARGET bench_save_record)
  add_executable(dashboard_refresh_bench dashboard_refresh_bench.cpp)
  target_link_libraries(dashboard_refresh_bench PRIVATE screens_dashboard bench_save_record assets
    benchmark::benchmark)
  set_target_properties(dashboard_refresh_bench PROPERTIES AUTOUIC OFF)
endif()

# Lists that make rows only for the view, from a hundred records to a hundred thousand.
if(TARGET screens_dashboard AND TARGET bench_save_record)
  add_executable(list_bench list_bench.cpp)
  target_link_libraries(list_bench PRIVATE screens_dashboard bench_save_record assets
    benchmark::benchmark)
  set_target_properties(list_bench PROPERTIES AUTOUIC OFF)
endif()
