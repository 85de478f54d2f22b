# The level file: round trips, validation, failures, saves killed half way; where the programs find their files;
# the checks of a level that need no play.
add_executable(level_test ${CMAKE_CURRENT_LIST_DIR}/level_file_test.cpp ${CMAKE_CURRENT_LIST_DIR}/level_data_path_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_kill_test.cpp ${CMAKE_CURRENT_LIST_DIR}/level_checks_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_text_test.cpp ${CMAKE_CURRENT_LIST_DIR}/level_atomic_test.cpp)
target_link_libraries(level_test PRIVATE level GTest::gtest_main)
gtest_discover_tests(level_test)
