# The chart painted by the dialog's own drawing code and driven by real mouse
# messages, checked pixel by pixel under Wine.
quill_win32_test(chart_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/dialog_test_support.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/chart_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chart_paint_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chart_paint_quiet_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chart_focus_cue_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chart_mouse_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chart_keys_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chart_band_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chart_names_drawn_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chart_signed_bars_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/import_patch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chart_view_net_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/daily_chart_test.cpp
  LIBS quill_test_support quill_module quill_dialog quill_chart quill_win quill_host quill_engine quill_screenshot VEKCtrl
  DEPENDS VEKCtrl)
quill_link_dialog_resources(chart_test)
# Its mouse tests read hover state that a real pointer event would change:
# another program's windows appearing under the shared pointer make the
# system send this window moves of its own. Run alone.
set_tests_properties(chart_test PROPERTIES RUN_SERIAL TRUE)
