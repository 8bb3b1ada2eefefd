# The livestock and equipment screens and the icon picker on a heavy user's save record.
if(TARGET screens_creatures AND TARGET screens_equipment AND TARGET bench_save_record)
  add_executable(item_screens_bench item_screens_bench.cpp bench_scene.h)
  target_link_libraries(item_screens_bench PRIVATE screens_creatures screens_equipment
    bench_save_record assets benchmark::benchmark)
  set_target_properties(item_screens_bench PROPERTIES AUTOUIC OFF)
endif()
