reef_test(data_center_test SOURCES data_center_test.cpp LIBS store)
reef_test(data_center_persistence_test SOURCES data_center_persistence_test.cpp
  LIBS store SQLite::SQLite3)
reef_test(backup_blob_test SOURCES backup_blob_test.cpp LIBS store)
add_executable(save_stream_writer save_stream_writer.cpp)
target_link_libraries(save_stream_writer PRIVATE store)
reef_test(save_stream_test SOURCES save_stream_test.cpp LIBS store bench_save_record)
target_compile_definitions(save_stream_test PRIVATE
  SAVE_STREAM_WRITER="$<TARGET_FILE:save_stream_writer>")
add_dependencies(save_stream_test save_stream_writer)
reef_test(save_pieces_test SOURCES save_pieces_test.cpp LIBS store)
reef_test(losses_test SOURCES losses_test.cpp LIBS store)
