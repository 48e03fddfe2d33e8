# White-box tests of the module and its dialog: the static libraries linked
# into the test program together with the dialog template.
set(dialog_test_sources
  ${CMAKE_CURRENT_LIST_DIR}/dialog_test_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_template_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_layout_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_keys_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_period_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_query_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_query_figures_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_status_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_context_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_view_net_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_daily_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_daily_keys_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/progress_recorder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_paint_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_module_test.cpp)
quill_win32_test(dialog_test
  SOURCES ${dialog_test_sources}
  LIBS quill_test_support quill_module quill_dialog quill_win quill_host quill_engine VEKCtrl psapi
  DEPENDS VEKCtrl)
quill_link_dialog_resources(dialog_test)
if(TARGET quill_screenshot)
  target_link_libraries(dialog_test PRIVATE quill_screenshot)
  target_compile_definitions(dialog_test PRIVATE QUILL_HAVE_SCREENSHOT)
endif()
# Checks keyboard focus and the dialog keys, which the desktop gives one window
# at a time: run alone.
set_tests_properties(dialog_test PROPERTIES RUN_SERIAL TRUE)

# The message map row by row, each case on a dialog of its own with a query's
# results: a program of its own, since its cases take a run each.
quill_win32_test(dialog_message_map_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialog_test_support.cpp
          ${CMAKE_CURRENT_LIST_DIR}/dialog_message_map_test.cpp
  LIBS quill_test_support quill_module quill_dialog quill_win quill_host quill_engine VEKCtrl
  DEPENDS VEKCtrl)
quill_link_dialog_resources(dialog_message_map_test)
