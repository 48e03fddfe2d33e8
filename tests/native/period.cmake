quill_native_test(period_tests SOURCES period_test.cpp local_time_test.cpp LIBS quill_engine)
