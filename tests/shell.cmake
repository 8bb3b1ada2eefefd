# The app shell: panel protocol, registry, row pool, start screen, localization, dialogs.
reef_test(ui_base_test SOURCES ui_base_test.cpp LIBS shell)
reef_test(ui_main_menu_test SOURCES ui_main_menu_test.cpp LIBS shell)
reef_test(row_pool_test SOURCES row_pool_test.cpp LIBS shell)
reef_test(config_test SOURCES config_test.cpp LIBS shell)
reef_test(my_text_test SOURCES my_text_test.cpp LIBS shell)
reef_test(localization_test SOURCES localization_test.cpp LIBS shell)
reef_test(ui_message_test SOURCES ui_message_test.cpp LIBS shell)
reef_test(back_key_test SOURCES back_key_test.cpp LIBS shell)
reef_test(game_start_test SOURCES game_start_test.cpp LIBS shell)
reef_test(store_notice_test SOURCES store_notice_test.cpp LIBS shell)
set_target_properties(ui_base_test ui_main_menu_test row_pool_test config_test my_text_test
  localization_test ui_message_test back_key_test game_start_test store_notice_test
  PROPERTIES AUTOUIC OFF)
# The whole scene as the app builds it, with the table compiled into the build.
if(TARGET app)
  reef_test(localization_scene_test SOURCES localization_scene_test.cpp LIBS app shell assets)
  set_target_properties(localization_scene_test PROPERTIES AUTOUIC OFF)
endif()
