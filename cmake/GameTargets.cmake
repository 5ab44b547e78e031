# Helpers shared by every folder's CMakeLists.txt.

# game_library(name SOURCES ... [DEPS ...])
# A static library whose headers are included from the repository root,
# e.g. #include "platform/runtime/game_object.h".
function(game_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# game_test(name SOURCES ... [DEPS ...] [ENV "A=1;B=2"])
# A GoogleTest executable; each test case is registered with CTest.
# The support library (headless loop helpers) is always linked.
# ENV entries are set for the test process (and for test discovery) by
# running it through `cmake -E env`, which keeps every entry of the list.
function(game_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gtest_main)
  if(ARG_ENV)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${ARG_ENV}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()
