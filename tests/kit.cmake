# The screen kit: display forms and number reading, the arithmetic and the rows of long lists.
reef_test(kit_format_test SOURCES kit_format_test.cpp LIBS screens_kit)
reef_test(kit_row_heights_test SOURCES kit_row_heights_test.cpp LIBS screens_kit)
reef_test(kit_row_list_test SOURCES kit_row_list_test.cpp LIBS screens_kit)
set_target_properties(kit_format_test kit_row_heights_test kit_row_list_test
  PROPERTIES AUTOUIC OFF)
reef_test(theme_contrast_test SOURCES theme_contrast_test.cpp LIBS Qt6::Gui)
