# Growth of a query with the work: markets of 1, 4 and 10 times the default
# size and periods of a month, a year and five years, time and peak heap per
# case (native build only: the heap is counted with glibc's usable sizes).
if(NOT WIN32)
  add_executable(growth_bench
    ${CMAKE_CURRENT_LIST_DIR}/growth_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/engine_bench_floor.cpp)
  target_link_libraries(growth_bench PRIVATE quill_host quill_engine benchmark::benchmark)
endif()
