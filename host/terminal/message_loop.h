// The terminal's message loop. Messages for the module's window and its
// controls go through IsDialogMessage first, so that Tab, the arrow keys,
// Enter and Esc work in the modeless dialog as in a modal one.
#pragma once

#include <windows.h>

#include "host/terminal/module_window.h"

// Hands one message to the module's dialog navigation or, when that does
// not take it, translates and dispatches it.
void DispatchTerminalMessage(ModuleWindowTracker& moduleWindow, MSG& msg);

// Runs until WM_QUIT.
void RunMessageLoop();
