# The plain C++ core: tick stamps, the clock, the log line rule, the JSON string escaper.
reef_test(tick_test SOURCES tick_test.cpp LIBS core)
reef_test(clock_test SOURCES clock_test.cpp LIBS core)
if(TARGET server)
  find_package(simdjson CONFIG REQUIRED)
  reef_test(json_escape_test SOURCES json_escape_test.cpp
            LIBS core records server simdjson::simdjson)
endif()
