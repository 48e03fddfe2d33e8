# The host's data side: GBK text, the data and jump functions in the host's
# byte layouts, the synthetic market and market directories.
quill_native_test(text_codec_test SOURCES text_codec_test.cpp LIBS quill_host)
quill_native_test(data_function_test SOURCES data_function_test.cpp LIBS quill_host)
quill_native_test(synthetic_market_test SOURCES synthetic_market_test.cpp LIBS quill_host)
quill_native_test(market_dir_test SOURCES market_dir_test.cpp LIBS quill_host)
quill_native_test(csv_reader_test SOURCES csv_reader_test.cpp LIBS quill_host)
quill_native_test(file_path_test SOURCES file_path_test.cpp LIBS quill_host)
quill_native_test(error_text_test SOURCES error_text_test.cpp LIBS quill_host)
