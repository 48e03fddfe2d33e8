# The 逐日 display's paint of a one-year series against the floor of one fill
# and one copy, in the Windows build (run under Wine:
# build/win32/wine-run bin/daily_chart_bench.exe).
if(WIN32)
  add_executable(daily_chart_bench daily_chart_bench.cpp)
  target_link_libraries(daily_chart_bench PRIVATE
    quill_module quill_dialog quill_win quill_host quill_engine VEKCtrl benchmark::benchmark)
  add_dependencies(daily_chart_bench VEKCtrl)
  quill_link_dialog_resources(daily_chart_bench)
endif()
