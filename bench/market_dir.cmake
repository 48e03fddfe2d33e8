# Loading a large market directory: its peak heap against the loaded market's
# own, counted by the program's operator new and delete. Portable: built in
# both trees, so the 32-bit figure can be taken under Wine as well.
add_executable(market_dir_bench ${CMAKE_CURRENT_LIST_DIR}/market_dir_bench.cpp)
target_link_libraries(market_dir_bench PRIVATE quill_host benchmark::benchmark)
