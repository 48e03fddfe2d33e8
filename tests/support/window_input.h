// Input as a user makes it, and the message pump, for the Windows tests that
// drive a window of this thread.
#pragma once

#include <windows.h>

namespace testsupport {

// Runs every message of the thread that is pending.
void PumpPending();

// Selects an item of a combo box as a user would: the selection, then the
// notification to the dialog.
void ChooseComboItem(HWND dialog, int id, int index);
// The click's notification to the dialog (WM_COMMAND, BN_CLICKED).
void ClickButton(HWND dialog, int id);
// A click on the control itself (BM_CLICK): a radio button checks itself.
void PressButton(HWND dialog, int id);

// A client area of this size (SetWindowPos, so WM_SIZE follows).
void SetClientSize(HWND window, int width, int height);

// A mouse message at (x, y) of the client area; the left button is held for
// every message but a move.
void SendMouse(HWND window, UINT msg, int x, int y);

// A key pressed as the host's loop hands it over: to the dialog manager of
// `dialog` first, for the window with the focus; a key the dialog manager
// does not take goes to that window.
void PressKey(HWND dialog, WPARAM key);

// A wheel turn of `delta` (WHEEL_DELTA a notch, up positive) with the
// pointer at (x, y) of the client area; the message carries screen
// coordinates, as the system's does.
void TurnWheel(HWND window, int delta, int x, int y);

}  // namespace testsupport
