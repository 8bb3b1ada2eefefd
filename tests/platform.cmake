# Platform services.
add_executable(pref_store_writer pref_store_writer.cpp)
target_link_libraries(pref_store_writer PRIVATE platform)
reef_test(pref_store_test SOURCES pref_store_test.cpp LIBS platform SQLite::SQLite3)
target_compile_definitions(pref_store_test PRIVATE PREF_STORE_WRITER="$<TARGET_FILE:pref_store_writer>")
add_dependencies(pref_store_test pref_store_writer)
reef_test(clock_test SOURCES clock_test.cpp LIBS platform)
reef_test(debug_log_test SOURCES debug_log_test.cpp LIBS platform)
reef_test(resources_test SOURCES resources_test.cpp LIBS platform)
