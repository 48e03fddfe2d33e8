# What peer tools show: trading-day periods, the net amount's share of the
# traded amount, streaks and block leaders.
quill_native_test(peer_figures_tests
  SOURCES
    fake_host.cpp
    flow_test_support.cpp
    peer_market.cpp
    trading_days_test.cpp
    peer_figures_test.cpp
  LIBS quill_flow_reference quill_host quill_engine)
