# Typed text keys: a screen that names a key the localization table lacks, or writes a key as a
# plain string, fails to build. Each case compiles tests/text_key_misuse.cpp on its own.
function(reef_key_case name define pattern)
  add_test(NAME text_key_${name}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fPIC -fsyntax-only -D${define}
            -I${CMAKE_SOURCE_DIR} -I${CMAKE_BINARY_DIR}/shell/generated
            "-I$<JOIN:$<TARGET_PROPERTY:Qt6::Core,INTERFACE_INCLUDE_DIRECTORIES>,;-I>"
            ${CMAKE_CURRENT_SOURCE_DIR}/text_key_misuse.cpp
    COMMAND_EXPAND_LISTS)
  if(pattern)
    set_tests_properties(text_key_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${pattern}")
  endif()
  set_tests_properties(text_key_${name} PROPERTIES ENVIRONMENT LC_ALL=C)
endfunction()
reef_key_case(in_table_builds REEF_KEY_IN_TABLE "")
reef_key_case(not_in_table_fails REEF_KEY_NOT_IN_TABLE "'Save_999' is not a member of 'txt'")
reef_key_case(as_string_fails REEF_KEY_AS_STRING "convert .* to 'TextKey'")
reef_key_case(made_by_hand_fails REEF_KEY_MADE_BY_HAND "private within this context")
