# The README's item table and docs/items/ must be the ones the built data file gives (make items redraws them).
add_test(NAME items.readme_table_is_the_built_one
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/items/item_table.sh --check $<TARGET_FILE:itemtable> ${RUN_DIR}/brastok.dat ${CMAKE_SOURCE_DIR})
