# quillhost.exe as a user starts it: the scripted tour with its screenshots,
# and the answers to wrong options.
quill_win32_test(terminal_tests
  SOURCES terminal_test.cpp
  LIBS quill_test_support quill_host kernel32 user32
  DEPENDS quillhost quillmark VEKCtrl)

# quillhost.exe's image header.
quill_win32_test(terminal_address_space_tests
  SOURCES terminal_address_space_test.cpp
  DEPENDS quillhost)

# The terminal window in this process with the real module DLL.
quill_win32_test(terminal_window_tests
  SOURCES terminal_window_test.cpp
  LIBS quill_test_support quill_terminal
  DEPENDS quillmark VEKCtrl)

# Both drive the module's window with the system's cursor and keyboard focus,
# which every program on the test display shares: they run alone.
set_tests_properties(terminal_tests terminal_window_tests PROPERTIES RUN_SERIAL TRUE)
