// Resource ids of the window layer's test program (win_test_resources.rc).
#pragma once

#define IDD_WIN_TEST_DIALOG 101
#define IDC_WIN_TEST_EDIT 1001
