# The daily series of a run: a stock's against its records and the literal
# computation, a block's and the market's against day-by-day sums.
quill_native_test(daily_series_tests
  SOURCES
    fake_host.cpp
    flow_test_support.cpp
    daily_series_test.cpp
  LIBS quill_flow_reference quill_engine)
quill_native_test(daily_market_tests
  SOURCES
    fake_host.cpp
    flow_test_support.cpp
    daily_market_test.cpp
  LIBS quill_flow_reference quill_host quill_engine)
quill_native_test(daily_arena_tests
  SOURCES
    fake_host.cpp
    flow_test_support.cpp
    daily_arena_test.cpp
  LIBS quill_engine)
