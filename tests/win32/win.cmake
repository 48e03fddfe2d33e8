# Our Win32 layer (win/): the window base and the modeless dialog through real
# windows, the scoped holders and their live count, with a dialog template of
# the program's own.
set(QUILL_WIN_TEST_RES ${CMAKE_CURRENT_BINARY_DIR}/win_test_resources.o)
add_custom_command(
  OUTPUT ${QUILL_WIN_TEST_RES}
  COMMAND ${CMAKE_RC_COMPILER} -c 65001 -I ${PROJECT_SOURCE_DIR}
          -i ${CMAKE_CURRENT_LIST_DIR}/win_test_resources.rc -o ${QUILL_WIN_TEST_RES}
          --input-format=rc --output-format=coff
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/win_test_resources.rc
          ${CMAKE_CURRENT_LIST_DIR}/win_test_resources.h
  COMMENT "Window layer test dialog")
add_custom_target(win_test_resources DEPENDS ${QUILL_WIN_TEST_RES})

quill_win32_test(win_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/win_base_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/gbk_text_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/message_sequence_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/modeless_dialog_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/scoped_gdi_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/replace_file_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/settings_location_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/scratch_folder.cpp
          ${CMAKE_CURRENT_LIST_DIR}/debug_output_capture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/import_patch.cpp
  LIBS quill_test_support quill_win quill_engine user32 gdi32 comctl32
  DEPENDS win_test_resources)
target_link_libraries(win_tests PRIVATE ${QUILL_WIN_TEST_RES})
