# Engine speed against two yardsticks, measured side by side in one run: the
# per-stock computation against the literal reference of the engine tests, and
# the whole generation run against a loop that only makes its host requests.
add_executable(engine_bench
  ${CMAKE_CURRENT_SOURCE_DIR}/engine_bench.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/engine_bench_floor.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/prerendered_host.cpp)
target_link_libraries(engine_bench PRIVATE quill_flow_reference quill_host quill_engine
                      benchmark::benchmark)
# The memory of a query at ten times the market (both trees: the 32-bit
# figure is taken under Wine).
add_executable(market_memory_bench ${CMAKE_CURRENT_SOURCE_DIR}/market_memory_bench.cpp)
target_link_libraries(market_memory_bench PRIVATE quill_host quill_engine benchmark::benchmark)
if(WIN32)
  target_link_libraries(market_memory_bench PRIVATE psapi)
  # The market served is large: room beyond 2 GB, as quillhost has.
  target_link_options(market_memory_bench PRIVATE -Wl,--large-address-aware)
endif()
