# Click-to-painted of a query through quillmark.dll against the same click
# through quillmark_floor.dll, the module built with a no-op progress (no
# pump, no progress text or bar), in the Windows build (run under Wine).
if(WIN32)
  add_library(quillmark_floor SHARED
    ${PROJECT_SOURCE_DIR}/module/dllmain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/query_floor_progress.cpp
    ${CMAKE_CURRENT_LIST_DIR}/quillmark_floor.def)
  set_target_properties(quillmark_floor PROPERTIES PREFIX "" OUTPUT_NAME quillmark_floor)
  target_link_libraries(quillmark_floor PRIVATE quill_module)
  quill_link_dialog_resources(quillmark_floor)

  add_executable(query_bench ${CMAKE_CURRENT_LIST_DIR}/query_bench.cpp)
  target_link_libraries(query_bench PRIVATE
    quill_terminal quill_host quill_win benchmark::benchmark comctl32 user32)
  # Ten times the market is served from the program's own memory beside the
  # default one: the whole 32-bit address space under a 64-bit system.
  target_link_options(query_bench PRIVATE -Wl,--large-address-aware)
  add_dependencies(query_bench quillmark quillmark_floor VEKCtrl)
endif()
