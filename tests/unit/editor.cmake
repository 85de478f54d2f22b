# The level editor, headless: commands, enemies, drawing, files, run against the real built brastok.dat.
add_executable(editor_test
  ${CMAKE_CURRENT_LIST_DIR}/editor_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_recording_platform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_commands_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_enemies_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_screen_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_files_test.cpp
)
target_link_libraries(editor_test PRIVATE editor_core GTest::gtest_main)
target_compile_definitions(editor_test PRIVATE BRASTOK_DAT="${RUN_DIR}/brastok.dat")
if(TARGET datafile)
  add_dependencies(editor_test datafile)
endif()
gtest_discover_tests(editor_test TEST_PREFIX editor. DISCOVERY_MODE PRE_TEST)
