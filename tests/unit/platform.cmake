# The shared platform edge: options, the settings file, the layout and the presenter, headless.
file(GLOB platform_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/platform_*_test.cpp)
add_executable(platform_test ${platform_test_sources} ${CMAKE_SOURCE_DIR}/tests/support/allegro_env.cpp)
target_include_directories(platform_test PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(platform_test PRIVATE BRASTOK_DAT="${RUN_DIR}/brastok.dat" BRASTOK_VERSION="${PROJECT_VERSION}")
target_link_libraries(platform_test PRIVATE platform_core GTest::gtest_main)
gtest_discover_tests(platform_test)
