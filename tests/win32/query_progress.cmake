# The query's progress and pump (dialog/query_progress.cpp) on a small window
# with the dialog's two progress controls.
quill_win32_test(query_progress_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/query_progress_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/progress_recorder.cpp
  LIBS quill_test_support quill_dialog quill_win comctl32 user32)
