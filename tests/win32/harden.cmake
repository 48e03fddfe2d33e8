# Reliability tests through the real quillmark.dll (LoadLibrary and the KX_
# exports): a hostile host, a soak of 200 queries with process samples, and
# input storms during and between queries.
add_library(harden_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/harden_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/import_patch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scratch_folder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/harden_hostile_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/harden_slow_host.cpp)
target_link_libraries(harden_support PUBLIC quill_test_support quill_terminal quill_host quill_win VEKCtrl psapi comctl32 comdlg32 gdi32 user32)

foreach(t cancel hostile pump scheme soak storm)
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/harden_${t}_test.cpp)
    quill_win32_test(harden_${t}_test
      SOURCES ${CMAKE_CURRENT_LIST_DIR}/harden_${t}_test.cpp
      LIBS harden_support
      DEPENDS quillmark VEKCtrl)
  endif()
endforeach()
# An allocation of the module refused through its malloc import.
quill_win32_test(harden_memory_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/harden_memory_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/import_patch.cpp
  LIBS harden_support
  DEPENDS quillmark VEKCtrl)
# The pump test's Esc cases read the keyboard focus, and the cancel test's
# pictures hold the chart's focus frame, which the desktop gives one window
# at a time: run alone.
foreach(t pump cancel)
  if(TARGET harden_${t}_test)
    set_tests_properties(harden_${t}_test PROPERTIES RUN_SERIAL TRUE)
  endif()
endforeach()
