# Periods counted in trading days and the 净占比 statistic through the window
# and its real grids: a program of its own, with its own dialog.
quill_win32_test(dialog_trading_days_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialog_test_support.cpp
          ${CMAKE_CURRENT_LIST_DIR}/list_test_support.cpp
          ${CMAKE_CURRENT_LIST_DIR}/dialog_trading_days_test.cpp
  LIBS quill_test_support quill_module quill_dialog quill_win quill_host quill_terminal quill_engine
       quill_list_portable quill_listview VEKCtrl
  DEPENDS VEKCtrl)
quill_link_dialog_resources(dialog_trading_days_test)
# Clicks, paints and the keyboard focus of one shown dialog: run alone.
set_tests_properties(dialog_trading_days_test PROPERTIES RUN_SERIAL TRUE)
