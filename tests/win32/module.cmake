# Black-box tests of quillmark.dll: loaded with LoadLibrary from the bin
# folder, reached only through its exported names.
quill_win32_test(module_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/module_dll_test.cpp
  LIBS quill_test_support quill_host quill_engine VEKCtrl gdi32 user32 comctl32
  DEPENDS quillmark VEKCtrl)

# The date the module's window opens on, as the host states it.
quill_win32_test(opening_date_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/module_opening_date_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_test_support.cpp
  LIBS quill_test_support quill_module quill_dialog quill_win quill_host quill_engine VEKCtrl
  DEPENDS VEKCtrl)
quill_link_dialog_resources(opening_date_test)

# The remembered choices through quillmark.dll: the settings file written,
# read after the module is loaded again, and its damage handled.
quill_win32_test(settings_dll_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/settings_dll_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/debug_output_capture.cpp
  LIBS harden_support quill_engine
  DEPENDS quillmark VEKCtrl)

# The user's own settings file: held, hand-edited, damaged; placements and
# widths from one start to the next.
quill_win32_test(settings_file_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/settings_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/debug_output_capture.cpp
  LIBS harden_support quill_engine
  DEPENDS quillmark VEKCtrl)

# The settings store on real files, without a window.
quill_win32_test(settings_store_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/settings_store_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scratch_folder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/debug_output_capture.cpp
  LIBS quill_dialog quill_win quill_engine)
