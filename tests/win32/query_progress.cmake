# The query's progress and pump (dialog/query_progress.cpp) on a small window
# with the dialog's two progress controls.
quill_win32_test(query_progress_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/query_progress_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/progress_recorder.cpp
  LIBS quill_test_support quill_dialog quill_win comctl32 user32)

# The query run (dialog/query_run.cpp) on a small window with the controls it
# drives, over the small market through the host's data function.
quill_win32_test(query_run_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/query_run_test.cpp
  LIBS quill_test_support quill_dialog quill_win quill_host quill_engine comctl32 user32)
# Checks the keyboard focus, which the desktop gives one window at a time.
set_tests_properties(query_run_test PROPERTIES RUN_SERIAL TRUE)
