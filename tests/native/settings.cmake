# The remembered window choices: their text form, the file's lines in its
# encodings, and the fit of a placement into a screen area.
quill_native_test(window_settings_tests SOURCES window_settings_test.cpp settings_text_test.cpp
  LIBS quill_engine)
