# The level tool: sources, checks, routes and the search; the shipped levels played to their exits.
add_executable(level_tool_test
  ${CMAKE_CURRENT_LIST_DIR}/level_source_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_lint_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_route_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_replay_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_animate_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_backdrop_test.cpp)
target_link_libraries(level_tool_test PRIVATE level_play game_test_support GTest::gtest_main)
target_compile_definitions(level_tool_test PRIVATE RUN_DIR="${RUN_DIR}" LEVELS_DIR="${CMAKE_SOURCE_DIR}/assets/levels")
add_dependencies(level_tool_test levels)
gtest_discover_tests(level_tool_test TEST_PREFIX lvtool.)

# Each shipped level passes the tool's whole check: the rules, the search, and its route with the
# enemies, with no warning either (an enemy walking backwards, say).
foreach(n 1 2 3)
  add_test(NAME lvtool.check.level${n}
    COMMAND lvtool check ${RUN_DIR}/level${n}.lvx --route ${CMAKE_SOURCE_DIR}/assets/levels/level${n}.route)
  set_tests_properties(lvtool.check.level${n} PROPERTIES FAIL_REGULAR_EXPRESSION "warning:")
endforeach()

# The search finds the stored routes again, byte for byte, on one thread and on several.
add_test(NAME lvtool.routes_on_one_and_on_several_threads
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/lvtool_routes_test.sh $<TARGET_FILE:lvtool> ${RUN_DIR}
          ${CMAKE_SOURCE_DIR}/assets/levels)

# The tool's command line, run as a program.
add_executable(lvtool_cli_test ${CMAKE_CURRENT_LIST_DIR}/lvtool_cli_test.cpp)
target_link_libraries(lvtool_cli_test PRIVATE level GTest::gtest_main)
target_compile_definitions(lvtool_cli_test PRIVATE LVTOOL="$<TARGET_FILE:lvtool>" BRASTOK_DAT="${RUN_DIR}/brastok.dat")
add_dependencies(lvtool_cli_test datafile)
add_dependencies(lvtool_cli_test lvtool)
gtest_discover_tests(lvtool_cli_test TEST_PREFIX lvtool.)

# A build past the file-size limit fails with its reason; what a killed build left goes at the next build.
add_test(NAME lvtool.build_after_a_killed_build
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/lvtool_build_test.sh $<TARGET_FILE:lvtool>
          ${CMAKE_SOURCE_DIR}/assets/levels/level1.txt)

# The end-to-end tests' shared library keeps a failed run's screenshots per checkout.
add_test(NAME e2e_lib.failure_folder_per_checkout
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e_lib_test.sh ${CMAKE_SOURCE_DIR}/tests/e2e/lib.sh)
