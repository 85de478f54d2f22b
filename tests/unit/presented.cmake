# Each tick shows the picture of its own result, along the routes the end-to-end sound tests replay.
add_executable(presented_route_test ${CMAKE_CURRENT_LIST_DIR}/presented_route_test.cpp)
target_link_libraries(presented_route_test PRIVATE level_play game_test_support GTest::gtest_main)
target_compile_definitions(presented_route_test PRIVATE E2E_LEVELS_DIR="${CMAKE_SOURCE_DIR}/tests/e2e/levels")
gtest_discover_tests(presented_route_test TEST_PREFIX "play.")
