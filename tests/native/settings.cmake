# The remembered window choices: their text form and the fit of a placement
# into a screen area.
quill_native_test(window_settings_tests SOURCES window_settings_test.cpp LIBS quill_engine)
