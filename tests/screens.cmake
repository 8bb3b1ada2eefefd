# Dashboard, consumables and the date-time picker.
reef_test(set_date_time_steps_test SOURCES set_date_time_steps_test.cpp LIBS screens_pickers records)
reef_test(ui_main_ui_test SOURCES ui_main_ui_test.cpp LIBS screens_dashboard assets)
target_compile_definitions(ui_main_ui_test PRIVATE REEF_VERSION_TEXT="${REEF_VERSION_TEXT}")
set_target_properties(ui_main_ui_test PROPERTIES AUTOUIC OFF)
reef_test(consumable_days_test SOURCES consumable_days_test.cpp LIBS screens_dashboard)
set_target_properties(consumable_days_test PROPERTIES AUTOUIC OFF)
reef_test(set_date_time_test SOURCES set_date_time_test.cpp LIBS screens_pickers assets)
set_target_properties(set_date_time_test PROPERTIES AUTOUIC OFF)
