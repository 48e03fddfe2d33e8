# The statistics engine: per-stock computation (against a literal reference),
# generation run, block-list reading, date tables, ranking.
quill_native_test(engine_tests
  SOURCES
    fake_host.cpp
    flow_test_support.cpp
    flow_compute_test.cpp
    generate_test.cpp
    generate_sharing_test.cpp
    generate_cancel_test.cpp
    flow_ranking_test.cpp
    market_block_test.cpp
    day_index_test.cpp
    rising_dates_test.cpp
  LIBS quill_flow_reference quill_engine)
# Its own program: it replaces operator new to make allocations fail.
quill_native_test(generate_memory_tests
  SOURCES fake_host.cpp flow_test_support.cpp generate_memory_test.cpp
  LIBS quill_flow_reference quill_engine)
quill_native_test(view_state_tests SOURCES view_state_test.cpp display_units_test.cpp
  grid_sort_test.cpp daily_view_test.cpp highlight_moves_test.cpp
  LIBS quill_engine)
