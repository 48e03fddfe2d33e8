# Regression tests of faults that the fuzz targets (tests/fuzz) found.
quill_native_test(market_dir_block_names_test SOURCES market_dir_block_names_test.cpp
  LIBS quill_host)
