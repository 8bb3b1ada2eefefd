# The livestock screens and the icon picker.
set(REEF_ITEM_FIXTURE item_screen_fixture.h tank_stand_in.h recording_http.h screen_test.h)
reef_test(creature_rules_test SOURCES creature_rules_test.cpp LIBS screens_creatures)
reef_test(picture_order_test SOURCES picture_order_test.cpp LIBS screens_pickers)
reef_test(ui_creature_test SOURCES ui_creature_test.cpp creature_screen_fixture.h
  ${REEF_ITEM_FIXTURE} LIBS screens_creatures screens_equipment assets)
reef_test(ui_creature_flows_test SOURCES ui_creature_flows_test.cpp creature_screen_fixture.h
  ${REEF_ITEM_FIXTURE} LIBS screens_creatures screens_equipment assets)
reef_test(ui_set_icon_test SOURCES ui_set_icon_test.cpp screen_test.h LIBS screens_pickers assets)
set_target_properties(creature_rules_test picture_order_test ui_creature_test
  ui_creature_flows_test ui_set_icon_test PROPERTIES AUTOUIC OFF)
