# The host terminal's portable parts: PNG encoding (checked with a separate
# reader, whose home is tests/support), command-line options and colour
# schemes.
quill_native_test(png_writer_test
  SOURCES png_writer_test.cpp ${PROJECT_SOURCE_DIR}/tests/support/png_reader.cpp
          ${PROJECT_SOURCE_DIR}/host/terminal/png_writer.cpp
  LIBS quill_hostapi)
set(QUILL_TERMINAL_DIR ${PROJECT_SOURCE_DIR}/host/terminal)
quill_native_test(terminal_options_test
  SOURCES terminal_options_test.cpp ${QUILL_TERMINAL_DIR}/terminal_options.cpp
          ${QUILL_TERMINAL_DIR}/host_schemes.cpp
  LIBS quill_host)
quill_native_test(host_schemes_test
  SOURCES host_schemes_test.cpp ${QUILL_TERMINAL_DIR}/host_schemes.cpp
  LIBS quill_hostapi)
quill_native_test(jump_status_test
  SOURCES jump_status_test.cpp ${QUILL_TERMINAL_DIR}/jump_status.cpp
  LIBS quill_hostapi)
