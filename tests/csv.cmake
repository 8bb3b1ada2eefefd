# The CSV tables of the save record: writing, reading and the water-test import.
reef_test(csv_tables_test SOURCES csv_tables_test.cpp LIBS store bench_save_record)
if(TARGET reefledger)
  reef_test(csv_commands_test SOURCES csv_commands_test.cpp LIBS records Qt6::Core)
  add_dependencies(csv_commands_test reefledger)
  target_compile_definitions(csv_commands_test PRIVATE REEF_APP_BIN="$<TARGET_FILE:reefledger>")
endif()
