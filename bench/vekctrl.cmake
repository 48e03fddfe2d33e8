# VEKCtrl.dll: filling thousands of rows against a plain vector write of the
# same cells (Windows build, run under Wine).
if(WIN32)
  add_executable(vekctrl_fill_bench ${CMAKE_CURRENT_LIST_DIR}/vekctrl_fill_bench.cpp)
  target_link_libraries(vekctrl_fill_bench PRIVATE quill_hostapi VEKCtrl comctl32 gdi32 user32
                        benchmark::benchmark)
  add_dependencies(vekctrl_fill_bench VEKCtrl)
endif()
