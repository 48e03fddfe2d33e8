// Finding the module's window: its dialog is a top-level window of this
// thread titled "大资金流向", created by KX_ShowFunc without an owner.
#pragma once

#include <windows.h>

// The module's window on the calling thread, or null.
HWND FindModuleWindow();

// Keeps the last window found, so the message loop need not search the
// thread's windows for every message; searches again once it is destroyed.
class ModuleWindowTracker {
public:
    HWND Current();

private:
    HWND m_window = nullptr;
};
