# The tank screens on a heavy user's save record: the tank list, a tank's overview, its test
# list and maintenance log, and a Save of a test.
if(TARGET screens_aquariums AND TARGET bench_save_record)
  add_executable(tank_screens_bench tank_screens_bench.cpp)
  target_link_libraries(tank_screens_bench PRIVATE screens_aquariums bench_save_record assets
    benchmark::benchmark)
  set_target_properties(tank_screens_bench PROPERTIES AUTOUIC OFF)
endif()

# The water history: the parameter chart on a tank of 5,000 tests, and the losses view.
if(TARGET screens_aquariums AND TARGET bench_save_record)
  add_executable(water_history_bench water_history_bench.cpp)
  target_link_libraries(water_history_bench PRIVATE screens_aquariums bench_save_record assets
    benchmark::benchmark)
  set_target_properties(water_history_bench PROPERTIES AUTOUIC OFF)
endif()
