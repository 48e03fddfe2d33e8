/*
 * Finds the module's window by comparing the titles of this thread's top-level windows with a
 * fixed caption, and remembers the handle until it no longer names a window.
 */
#include "host/terminal/module_window.h"

#include <cwchar>

namespace {

constexpr wchar_t kModuleCaption[] = L"大资金流向";

BOOL CALLBACK MatchModuleWindow(HWND window, LPARAM found) {
    wchar_t caption[32] = {};
    GetWindowTextW(window, caption, 32);
    if (std::wcscmp(caption, kModuleCaption) != 0) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    // FALSE ends the enumeration, so the first match wins.
    return FALSE;
}

}  // namespace

HWND FindModuleWindow() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), MatchModuleWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND ModuleWindowTracker::Current() {
    if (!m_window || !IsWindow(m_window)) m_window = FindModuleWindow();
    return m_window;
}
