# The rules of play kept under level/: cell classes, the per-type enemy table, the play ramp.
add_executable(level_rules_test ${CMAKE_CURRENT_LIST_DIR}/level_rules_test.cpp)
target_link_libraries(level_rules_test PRIVATE level GTest::gtest_main)
gtest_discover_tests(level_rules_test)
