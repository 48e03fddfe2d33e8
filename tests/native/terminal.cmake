# The host terminal's portable parts: PNG encoding (checked with a separate
# reader), command-line options and colour schemes.
quill_native_test(png_writer_test
  SOURCES png_writer_test.cpp png_reader.cpp ${PROJECT_SOURCE_DIR}/host/terminal/png_writer.cpp)
