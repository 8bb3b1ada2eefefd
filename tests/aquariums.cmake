# The tanks: the rules of the tank screens as tables, and the screens on the real store.
reef_test(aquarium_rules_test SOURCES aquarium_rules_test.cpp LIBS screens_aquariums)
reef_test(ui_aquarium_test SOURCES ui_aquarium_test.cpp tank_screen_test.h screen_test.h
  LIBS screens_aquariums assets)
reef_test(ui_add_aquarium_list_test SOURCES ui_add_aquarium_list_test.cpp tank_screen_test.h
  screen_test.h LIBS screens_aquariums assets)
set_target_properties(aquarium_rules_test ui_aquarium_test ui_add_aquarium_list_test
  PROPERTIES AUTOUIC OFF)
reef_test(chart_rules_test SOURCES chart_rules_test.cpp LIBS screens_aquariums)
reef_test(ui_aquarium_chart_test SOURCES ui_aquarium_chart_test.cpp tank_screen_test.h
  screen_test.h LIBS screens_aquariums assets)
set_target_properties(ui_aquarium_chart_test PROPERTIES AUTOUIC OFF)
