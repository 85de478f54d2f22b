# Gamepads: SDL's virtual joystick through the pads and the input layer into headless play.
add_executable(pad_test ${CMAKE_CURRENT_LIST_DIR}/pad_test.cpp)
target_link_libraries(pad_test PRIVATE platform_pad play_test_support GTest::gtest_main)
gtest_discover_tests(pad_test)
