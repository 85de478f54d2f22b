# A crash of either program: its own signal and line, from real faults, with no display.
add_executable(ending_test ${CMAKE_CURRENT_LIST_DIR}/ending_test.cpp)
target_link_libraries(ending_test PRIVATE platform_allegro GTest::gtest_main)
gtest_discover_tests(ending_test TEST_PREFIX "ending.")
