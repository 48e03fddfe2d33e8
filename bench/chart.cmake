# The chart paint against the floor of one fill and one copy, and the chart
# layout of the update step for information, in the Windows
# build (run under Wine: build/win32/wine-run bin/chart_paint_bench.exe).
if(WIN32)
  add_executable(chart_paint_bench chart_paint_bench.cpp)
  target_link_libraries(chart_paint_bench PRIVATE
    quill_module quill_dialog quill_win quill_host quill_engine VEKCtrl benchmark::benchmark)
  add_dependencies(chart_paint_bench VEKCtrl)
  quill_link_dialog_resources(chart_paint_bench)
endif()
