# The list display through the real grids of VEKCtrl.dll: the dialog's static
# libraries linked into the test program together with the dialog template.
quill_win32_test(list_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialog_test_support.cpp
          ${CMAKE_CURRENT_LIST_DIR}/list_test_support.cpp
          ${CMAKE_CURRENT_LIST_DIR}/list_grid_test.cpp
  LIBS quill_test_support quill_module quill_dialog quill_win quill_host quill_terminal quill_engine
       quill_list_portable quill_listview VEKCtrl
  DEPENDS VEKCtrl)
quill_link_dialog_resources(list_tests)
if(TARGET quill_screenshot)
  target_link_libraries(list_tests PRIVATE quill_screenshot)
  target_compile_definitions(list_tests PRIVATE QUILL_HAVE_SCREENSHOT)
endif()
# Checks keyboard focus, which the desktop gives one window at a time: run alone.
set_tests_properties(list_tests PROPERTIES RUN_SERIAL TRUE)

# The grids' sort and row order through the real window; a program of its own,
# with its own dialog.
quill_win32_test(list_sort_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialog_test_support.cpp
          ${CMAKE_CURRENT_LIST_DIR}/list_test_support.cpp
          ${CMAKE_CURRENT_LIST_DIR}/list_sort_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/import_patch.cpp
  LIBS quill_test_support quill_module quill_dialog quill_win quill_host quill_terminal quill_engine
       quill_list_portable quill_listview VEKCtrl
  DEPENDS VEKCtrl)
quill_link_dialog_resources(list_sort_tests)
if(TARGET quill_screenshot)
  target_link_libraries(list_sort_tests PRIVATE quill_screenshot)
  target_compile_definitions(list_sort_tests PRIVATE QUILL_HAVE_SCREENSHOT)
endif()
# Double-clicks and paints of one shown dialog: run alone.
set_tests_properties(list_sort_tests PROPERTIES RUN_SERIAL TRUE)

# The whole market's stocks and a stock's blocks through the real window: a
# program of its own, with its own dialog.
quill_win32_test(market_level_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialog_test_support.cpp
          ${CMAKE_CURRENT_LIST_DIR}/list_test_support.cpp
          ${CMAKE_CURRENT_LIST_DIR}/market_level_test.cpp
  LIBS quill_test_support quill_module quill_dialog quill_win quill_host quill_terminal quill_engine
       quill_list_portable quill_listview VEKCtrl
  DEPENDS VEKCtrl)
quill_link_dialog_resources(market_level_tests)
if(TARGET quill_screenshot)
  target_link_libraries(market_level_tests PRIVATE quill_screenshot)
  target_compile_definitions(market_level_tests PRIVATE QUILL_HAVE_SCREENSHOT)
endif()
# Keyboard focus and one shown dialog: run alone.
set_tests_properties(market_level_tests PROPERTIES RUN_SERIAL TRUE)
