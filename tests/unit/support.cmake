# Shared by the game's headless tests: the headless platform edge and a headless Allegro with the built data file.
# An object library, so the headless platform's definitions reach every link line that needs them; the
# edge's own objects are passed on to whatever links this, as an object library's are not by themselves.
add_library(game_test_support OBJECT ${CMAKE_SOURCE_DIR}/tests/support/allegro_env.cpp)
target_include_directories(game_test_support PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(game_test_support PUBLIC game_headless game_core INTERFACE $<TARGET_OBJECTS:game_headless>)
target_compile_definitions(game_test_support PRIVATE BRASTOK_DAT="${RUN_DIR}/brastok.dat")
add_dependencies(game_test_support datafile)
