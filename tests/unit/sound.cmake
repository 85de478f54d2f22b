# Sound: the built samples, tunes and instrument set, and the builder's effect and tune sources.
add_executable(sound_test ${CMAKE_CURRENT_LIST_DIR}/sound_test.cpp)
target_compile_definitions(sound_test PRIVATE BRASTOK_DAT="${RUN_DIR}/brastok.dat" PATCHES_DAT="${RUN_DIR}/patches.dat")
target_link_libraries(sound_test PRIVATE level mkdat_parts PkgConfig::ALLEGRO GTest::gtest_main)
add_dependencies(sound_test datafile patches)
gtest_discover_tests(sound_test TEST_PREFIX "sound.")

add_executable(sound_source_test ${CMAKE_CURRENT_LIST_DIR}/sound_source_test.cpp)
target_link_libraries(sound_source_test PRIVATE mkdat_parts GTest::gtest_main)
gtest_discover_tests(sound_source_test TEST_PREFIX "sound.")
