# Copy and export of the list display through the real grids of VEKCtrl.dll:
# the clipboard after the grids' keys and menus, the chart bar's copy, and
# exports read back.
quill_win32_test(list_copy_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialog_test_support.cpp
          ${CMAKE_CURRENT_LIST_DIR}/list_test_support.cpp
          ${CMAKE_CURRENT_LIST_DIR}/list_copy_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/import_patch.cpp
          ${CMAKE_CURRENT_LIST_DIR}/scratch_folder.cpp
  LIBS quill_test_support quill_module quill_dialog quill_win quill_host quill_terminal quill_engine
       quill_list_portable quill_listview VEKCtrl
  DEPENDS VEKCtrl)
quill_link_dialog_resources(list_copy_tests)
# Reads the keyboard focus and the clipboard, which the desktop shares: run alone.
set_tests_properties(list_copy_tests PROPERTIES RUN_SERIAL TRUE)
# Copy and export on their own (dialog/copy_export.cpp): the clipboard as
# another program holds it, and files under long names or held open.
quill_win32_test(copy_export_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/copy_export_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/scratch_folder.cpp
  LIBS quill_dialog quill_win)
# The clipboard is the desktop's: run alone.
set_tests_properties(copy_export_test PROPERTIES RUN_SERIAL TRUE)

# quillmark.dll's import table from VEKCtrl.dll against what the host's
# library promises, and the extension table's lookup and checks.
quill_win32_test(grid_imports_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/grid_imports_test.cpp
  LIBS quill_listview VEKCtrl
  DEPENDS quillmark VEKCtrl)

# The list display beside the grid library without its extension table:
# built into bin/plaingrid next to that library, so the lookup fails there.
quill_win32_test(plain_grid_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialog_test_support.cpp
          ${CMAKE_CURRENT_LIST_DIR}/list_test_support.cpp
          ${CMAKE_CURRENT_LIST_DIR}/plain_grid_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/scratch_folder.cpp
  LIBS quill_test_support quill_module quill_dialog quill_win quill_host quill_terminal quill_engine
       quill_list_portable quill_listview VEKCtrl
  DEPENDS VEKCtrl_plain)
quill_link_dialog_resources(plain_grid_tests)
set_target_properties(plain_grid_tests PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/plaingrid)
set_tests_properties(plain_grid_tests PROPERTIES
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin/plaingrid RUN_SERIAL TRUE)
