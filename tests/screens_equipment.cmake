# The equipment screens (the fixture's files are listed in screens_creatures.cmake).
reef_test(equipment_rules_test SOURCES equipment_rules_test.cpp LIBS screens_equipment)
reef_test(ui_equipment_test SOURCES ui_equipment_test.cpp equipment_screen_fixture.h
  ${REEF_ITEM_FIXTURE} LIBS screens_equipment screens_creatures assets)
set_target_properties(equipment_rules_test ui_equipment_test PROPERTIES AUTOUIC OFF)
