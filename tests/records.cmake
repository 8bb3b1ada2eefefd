reef_test(records_test SOURCES records_test.cpp LIBS store)
# The stored form; the heavy records of bench/ show that its bytes never change.
reef_test(stored_form_test SOURCES stored_form_test.cpp LIBS records bench_save_record)
