# The chart's batched drawing against the literal calls it stands for, pixel
# for pixel under Wine.
quill_win32_test(chart_draw_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/chart_draw_same_test.cpp
  LIBS quill_chart quill_win)
