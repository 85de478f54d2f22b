# Sound: the built samples, tunes and instrument set, and the builder's effect and tune sources.
add_executable(sound_test ${CMAKE_CURRENT_LIST_DIR}/sound_test.cpp)
target_compile_definitions(sound_test PRIVATE BRASTOK_DAT="${RUN_DIR}/brastok.dat" PATCHES_DAT="${RUN_DIR}/patches.dat")
target_link_libraries(sound_test PRIVATE level mkdat_parts PkgConfig::ALLEGRO GTest::gtest_main)
add_dependencies(sound_test datafile patches)
gtest_discover_tests(sound_test TEST_PREFIX "sound.")

add_executable(sound_source_test ${CMAKE_CURRENT_LIST_DIR}/sound_source_test.cpp)
target_link_libraries(sound_source_test PRIVATE mkdat_parts GTest::gtest_main)
gtest_discover_tests(sound_source_test TEST_PREFIX "sound.")

# The routes that the end-to-end sound tests replay, played headless against their lists of sounds.
add_executable(sound_routes_test ${CMAKE_CURRENT_LIST_DIR}/sound_routes_test.cpp)
target_link_libraries(sound_routes_test PRIVATE level_play game_test_support GTest::gtest_main)
target_compile_definitions(sound_routes_test PRIVATE E2E_LEVELS_DIR="${CMAKE_SOURCE_DIR}/tests/e2e/levels")
gtest_discover_tests(sound_routes_test TEST_PREFIX "sound.")
