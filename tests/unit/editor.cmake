# The level editor, headless: commands, enemies, drawing, files, run against the real built brastok.dat.
# The recording platform edge is an object library of its own: the benchmarks link it too.
add_library(editor_recording_platform OBJECT ${CMAKE_SOURCE_DIR}/tests/support/editor_recording_platform.cpp)
target_include_directories(editor_recording_platform PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(editor_recording_platform PUBLIC editor_core)

add_executable(editor_test
  ${CMAKE_SOURCE_DIR}/tests/support/editor_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_commands_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_enemies_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_screen_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_files_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_history_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_undo_test.cpp
)
target_link_libraries(editor_test PRIVATE editor_recording_platform editor_core GTest::gtest_main)
target_compile_definitions(editor_test PRIVATE BRASTOK_DAT="${RUN_DIR}/brastok.dat")
add_dependencies(editor_test datafile)
gtest_discover_tests(editor_test TEST_PREFIX editor. DISCOVERY_MODE PRE_TEST)
