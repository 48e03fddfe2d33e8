quill_native_test(chart_geometry_tests
  SOURCES chart_bars_test.cpp chart_geometry_test.cpp chart_hover_test.cpp chart_labels_test.cpp
          chart_grip_test.cpp chart_names_test.cpp chart_primitives_test.cpp chart_range_test.cpp
          chart_signed_test.cpp daily_layout_test.cpp
  LIBS quill_chart_portable)
