# The livestock screen and the icon picker on a heavy user's save record.
if(TARGET screens_creatures AND TARGET bench_save_record)
  add_executable(creatures_bench creatures_bench.cpp bench_scene.h)
  target_link_libraries(creatures_bench PRIVATE screens_creatures bench_save_record assets
    benchmark::benchmark)
  set_target_properties(creatures_bench PROPERTIES AUTOUIC OFF)
endif()
