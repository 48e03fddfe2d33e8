# VEKCtrl.dll and the grid styling through real windows under Wine.
quill_win32_test(vekctrl_tests
  SOURCES vekctrl_test.cpp
  LIBS VEKCtrl quill_listview comctl32 gdi32 user32
  DEPENDS VEKCtrl)
