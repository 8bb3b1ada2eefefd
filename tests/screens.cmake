# Dashboard, consumables and the date-time picker.
reef_test(set_date_time_steps_test SOURCES set_date_time_steps_test.cpp LIBS screens_pickers records)
