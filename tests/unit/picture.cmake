# The tools' picture files.
add_executable(picture_test ${CMAKE_CURRENT_LIST_DIR}/picture_test.cpp)
target_link_libraries(picture_test PRIVATE picture GTest::gtest_main)
gtest_discover_tests(picture_test TEST_PREFIX "picture.")
