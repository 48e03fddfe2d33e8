# Regression tests of faults that the fuzz targets (tests/fuzz) found.
quill_native_test(market_dir_block_names_test SOURCES market_dir_block_names_test.cpp
  LIBS quill_host)
quill_native_test(window_dates_test SOURCES window_dates_test.cpp flow_test_support.cpp
  fake_host.cpp LIBS quill_engine)
