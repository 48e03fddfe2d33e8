# Black-box tests of quillmark.dll: loaded with LoadLibrary from the bin
# folder, reached only through its exported names.
quill_win32_test(module_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/module_dll_test.cpp
  LIBS quill_host quill_engine VEKCtrl gdi32 user32 comctl32
  DEPENDS quillmark VEKCtrl)
