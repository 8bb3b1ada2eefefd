# The server link: request texts, transport and dispatch, version check, usage log, and the
# start-up's version gate. The transport tests answer from a stub or run the real server on
# loopback with TLS.
if(TARGET net)
  pkg_check_modules(NET_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  find_package(OpenSSL REQUIRED)
  add_library(net_test_support STATIC stub_server.cpp stub_server.h http_manager_fixture.h)
  target_include_directories(net_test_support PUBLIC ${CMAKE_SOURCE_DIR})
  set_target_properties(net_test_support PROPERTIES AUTOUIC OFF)
  target_link_libraries(net_test_support PUBLIC net PkgConfig::NET_HTTPLIB OpenSSL::SSL
                        OpenSSL::Crypto Threads::Threads Qt6::Widgets GTest::gtest)

  if(TARGET server)
    reef_test(http_manager_request_text_test SOURCES http_manager_request_text_test.cpp
              LIBS net server)
  endif()
  if(TARGET server AND TARGET shell)
    target_link_libraries(net_test_support PUBLIC shell)
    reef_test(http_manager_test SOURCES http_manager_test.cpp LIBS net_test_support server shell)
    reef_test(version_check_test SOURCES version_check_test.cpp LIBS net_test_support server shell)
    reef_test(usage_log_test SOURCES usage_log_test.cpp LIBS net_test_support server shell)
    reef_test(game_start_gate_test SOURCES game_start_gate_test.cpp
              LIBS net_test_support server shell)
    # "ui_*.h" are the panels' own headers, not generated forms.
    set_target_properties(http_manager_test version_check_test usage_log_test
                          game_start_gate_test PROPERTIES AUTOUIC OFF)
  endif()
endif()
