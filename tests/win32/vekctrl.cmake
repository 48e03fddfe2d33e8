# VEKCtrl.dll and the grid styling through real windows under Wine, one file
# per concern on one shared fixture.
quill_win32_test(vekctrl_tests
  SOURCES ${PROJECT_SOURCE_DIR}/tests/support/vekctrl_test_support.cpp
          ${CMAKE_CURRENT_LIST_DIR}/vekctrl_heads_cells_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/vekctrl_rows_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/vekctrl_selection_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/vekctrl_head_click_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/vekctrl_styling_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/vekctrl_frame_lifetime_test.cpp
  LIBS quill_test_support VEKCtrl quill_listview comctl32 gdi32 user32
  DEPENDS VEKCtrl)
