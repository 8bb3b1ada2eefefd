# The app's script driver and command-line tools, run as the real binaries.
if(TARGET app)
  # The app with small test panels on its canvas, for driving every command of the driver.
  add_executable(driver_test_app driver_test_panels.cpp)
  target_link_libraries(driver_test_app PRIVATE app)
  set_target_properties(driver_test_app PROPERTIES AUTOUIC OFF)

  reef_test(driver_test SOURCES driver_test.cpp LIBS Qt6::Core Qt6::Network bench_save_record)
  add_dependencies(driver_test reefledger driver_test_app)
  # The scenarios are listed when the test is built: a new or changed script rebuilds it.
  file(GLOB REEF_SCENARIOS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/*.txt)
  set_property(SOURCE driver_test.cpp APPEND PROPERTY OBJECT_DEPENDS ${REEF_SCENARIOS})
  target_compile_definitions(driver_test PRIVATE
    REEF_APP_BIN="$<TARGET_FILE:reefledger>"
    REEF_TEST_APP_BIN="$<TARGET_FILE:driver_test_app>")
  # Scenarios that say "#! server" run a reefledger-server of their own.
  if(TARGET reefledger-server AND TARGET net)
    target_link_libraries(driver_test PRIVATE net_test_support Qt6::Network)
    add_dependencies(driver_test reefledger-server)
    target_compile_definitions(driver_test PRIVATE
      REEF_SERVER_BIN="$<TARGET_FILE:reefledger-server>")
  endif()
endif()

# Every field a component of the app's scene declares is reachable by the driver.
if(TARGET app)
  reef_test(scene_fields_test SOURCES scene_fields_test.cpp LIBS app shell)
  set_target_properties(scene_fields_test PROPERTIES AUTOUIC OFF)
  # Panels made on first use.
  reef_test(scene_first_use_test SOURCES scene_first_use_test.cpp LIBS app shell)
  set_target_properties(scene_first_use_test PROPERTIES AUTOUIC OFF)
endif()

# The app on a folder it cannot write, and one app per data folder.
if(TARGET app AND TARGET reefledger-server AND TARGET net)
  reef_test(data_folder_test SOURCES data_folder_test.cpp
            LIBS Qt6::Core Qt6::Network bench_save_record net_test_support)
  add_dependencies(data_folder_test reefledger reefledger-server)
  target_compile_definitions(data_folder_test PRIVATE
    REEF_APP_BIN="$<TARGET_FILE:reefledger>"
    REEF_SERVER_BIN="$<TARGET_FILE:reefledger-server>")
endif()
