# Play allocates nothing after start-up: a test program of its own, since it replaces operator new.
add_executable(alloc_play_test ${CMAKE_CURRENT_LIST_DIR}/alloc_play_test.cpp)
target_link_libraries(alloc_play_test PRIVATE game_test_support game_core GTest::gtest_main)
target_compile_definitions(alloc_play_test PRIVATE RUN_DIR="${RUN_DIR}" LEVELS_DIR="${CMAKE_SOURCE_DIR}/assets/levels")
add_dependencies(alloc_play_test levels)
gtest_discover_tests(alloc_play_test)
