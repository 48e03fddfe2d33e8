# quillmark-report: its argument parsing, and the built tool run end to end
# on the synthetic market and on a market directory (native builds only).
if(NOT WIN32)
  quill_native_test(report_args_test SOURCES report_args_test.cpp LIBS quill_report)
  quill_native_test(report_tool_test SOURCES report_tool_test.cpp
    LIBS quill_flow_reference quill_report)
  target_compile_definitions(report_tool_test PRIVATE
    QUILL_REPORT_TOOL="$<TARGET_FILE:quillmark-report>")
  add_dependencies(report_tool_test quillmark-report)
endif()
