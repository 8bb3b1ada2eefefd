reef_test(tick_test SOURCES tick_test.cpp LIBS records)
reef_test(records_test SOURCES records_test.cpp LIBS store)
reef_test(stored_form_test SOURCES stored_form_test.cpp LIBS records)
