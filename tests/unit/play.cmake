# Play: playfield, hero drawing, hero, terrain, camera, enemies, pick-ups, lives and the simulation, headless.
add_library(play_test_support STATIC ${CMAKE_SOURCE_DIR}/tests/support/play_fixture.cpp)
target_include_directories(play_test_support PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(play_test_support PUBLIC game_test_support game_core)

file(GLOB play_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/play_*_test.cpp)
add_executable(play_test ${play_test_sources})
target_link_libraries(play_test PRIVATE play_test_support GTest::gtest_main Threads::Threads)
gtest_discover_tests(play_test)
