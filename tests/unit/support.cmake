# Shared by the game's headless tests: the headless platform edge and a headless Allegro with the built data file.
# An object library, so the headless platform's definitions reach every link line that needs them.
add_library(game_test_support OBJECT
  ${CMAKE_SOURCE_DIR}/game/platform_headless.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/allegro_env.cpp)
target_include_directories(game_test_support PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(game_test_support PUBLIC game_core)
target_compile_definitions(game_test_support PRIVATE BRASTOK_DAT="${RUN_DIR}/brastok.dat")
add_dependencies(game_test_support datafile)
