# The data file: the built brastok.dat checked object by object, and the writer and font reader behind it.
add_executable(datafile_test ${CMAKE_CURRENT_LIST_DIR}/datafile_test.cpp ${CMAKE_CURRENT_LIST_DIR}/datafile_art_test.cpp)
target_compile_definitions(datafile_test PRIVATE BRASTOK_DAT="${RUN_DIR}/brastok.dat")
target_link_libraries(datafile_test PRIVATE game_headless level level_datafile PkgConfig::ALLEGRO GTest::gtest_main)
add_dependencies(datafile_test datafile)
gtest_discover_tests(datafile_test TEST_PREFIX "datafile.")

add_executable(datafile_writer_test
  ${CMAKE_CURRENT_LIST_DIR}/datafile_writer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/datafile_psf_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mkdat_art_test.cpp)
target_link_libraries(datafile_writer_test PRIVATE mkdat_parts PkgConfig::ALLEGRO GTest::gtest_main)
gtest_discover_tests(datafile_writer_test TEST_PREFIX "datafile.")

add_executable(datafile_damage_test ${CMAKE_CURRENT_LIST_DIR}/datafile_damage_test.cpp)
target_compile_definitions(datafile_damage_test PRIVATE BRASTOK_DAT="${RUN_DIR}/brastok.dat")
target_link_libraries(datafile_damage_test PRIVATE level_datafile GTest::gtest_main)
add_dependencies(datafile_damage_test datafile)
gtest_discover_tests(datafile_damage_test TEST_PREFIX "datafile.")
