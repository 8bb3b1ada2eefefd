# Settings and account, the cloud backup, and the Chinese consent and community panels: the
# rules as tables, the panels on the real store (against a stub account server where a test
# needs a precise answer), and two devices driving the real app against a real server.
reef_test(account_rules_test SOURCES account_rules_test.cpp LIBS screens_account)
reef_test(ui_privacypolicy_cn_test SOURCES ui_privacypolicy_cn_test.cpp screen_test.h
          LIBS screens_account assets)
set_target_properties(account_rules_test ui_privacypolicy_cn_test PROPERTIES AUTOUIC OFF)
if(TARGET net_test_support AND TARGET server)
  reef_test(ui_settings_test SOURCES ui_settings_test.cpp screen_test.h
            LIBS screens_account net_test_support assets)
  set_target_properties(ui_settings_test PROPERTIES AUTOUIC OFF)
endif()
# Two devices: the app binary on two data folders against one reefledger-server process.
if(TARGET app AND TARGET reefledger-server AND TARGET net_test_support)
  reef_test(account_devices_test SOURCES account_devices_test.cpp server_process.h
            LIBS net_test_support Qt6::Core)
  add_dependencies(account_devices_test reefledger reefledger-server)
  target_compile_definitions(account_devices_test PRIVATE
    REEF_APP_BIN="$<TARGET_FILE:reefledger>"
    REEF_SERVER_BIN="$<TARGET_FILE:reefledger-server>")
  set_target_properties(account_devices_test PROPERTIES AUTOUIC OFF)
endif()
# The CSV buttons of the settings past their file dialogs.
reef_test(ui_settings_csv_test SOURCES ui_settings_csv_test.cpp screen_test.h
          LIBS screens_account assets)
set_target_properties(ui_settings_csv_test PROPERTIES AUTOUIC OFF)
