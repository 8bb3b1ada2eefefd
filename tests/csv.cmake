# The CSV tables of the save record: writing, reading and the water-test import.
reef_test(csv_tables_test SOURCES csv_tables_test.cpp LIBS store bench_save_record)
