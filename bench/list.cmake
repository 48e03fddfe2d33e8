# The list display's paint against the grid's own cell writes (Windows build,
# run under Wine).
if(WIN32)
  add_executable(list_paint_bench ${CMAKE_CURRENT_LIST_DIR}/list_paint_bench.cpp)
  target_link_libraries(list_paint_bench PRIVATE
    quill_module quill_dialog quill_win quill_host quill_engine VEKCtrl benchmark::benchmark)
  add_dependencies(list_paint_bench VEKCtrl)
  quill_link_dialog_resources(list_paint_bench)
endif()
