# The game's foundation: state, clock, loading, title and credits.
add_executable(game_foundation_test
  ${CMAKE_CURRENT_LIST_DIR}/game_state_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_loading_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_screens_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_sequences_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_timer_test.cpp)
target_link_libraries(game_foundation_test PRIVATE game_test_support GTest::gtest_main)
gtest_discover_tests(game_foundation_test)

# Every writable global of the game lives in a state struct, so no snapshot or reset can miss one.
# Read from the plain build: the sanitizers add globals of their own to every object.
if(NOT BRASTOK_SANITIZE)
  add_test(NAME GameState.NoGlobalOutsideTheStateStructs
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/check_globals.sh $<TARGET_FILE:game_core>)
endif()
