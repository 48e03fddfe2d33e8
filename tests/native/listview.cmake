# The list display's portable parts: heads, rows, the sign rule, the
# double-click decisions and the text of copy and export, computed without a
# window.
quill_native_test(listview_tests
  SOURCES column_widths_test.cpp grid_heads_test.cpp grid_rows_test.cpp grid_clicks_test.cpp
    sign_rule_test.cpp grid_order_test.cpp grid_table_test.cpp grid_export_test.cpp
    grid_sort_menu_test.cpp grid_peer_columns_test.cpp
  LIBS quill_list_portable)
