# Engine speed against two yardsticks, measured side by side in one run: the
# per-stock computation against the literal reference of the engine tests, and
# the whole generation run against a loop that only makes its host requests.
add_executable(engine_bench
  ${CMAKE_CURRENT_SOURCE_DIR}/engine_bench.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/engine_bench_floor.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/prerendered_host.cpp)
target_link_libraries(engine_bench PRIVATE quill_flow_reference quill_host quill_engine
                      benchmark::benchmark)
