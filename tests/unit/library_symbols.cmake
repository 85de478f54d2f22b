# The configure check of the library's X11 driver symbols, run in a small project of its own.
add_test(NAME library_symbols_test COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/library_symbols_test.sh ${CMAKE_SOURCE_DIR})
