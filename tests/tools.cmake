# The reef calculators.
reef_test(ui_tools_test SOURCES ui_tools_test.cpp screen_test.h LIBS screens_tools assets)
reef_test(ui_tools_dose_test SOURCES ui_tools_dose_test.cpp screen_test.h LIBS screens_tools assets)
set_target_properties(ui_tools_dose_test PROPERTIES AUTOUIC OFF)
set_target_properties(ui_tools_test PROPERTIES AUTOUIC OFF)
