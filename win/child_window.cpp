/*
 * Walks the direct children in z-order and tests id and class name together; deeper descendants
 * are not searched.
 */
#include "win/child_window.h"

HWND FindChildWindow(HWND parent, int id, const wchar_t* cls) {
    if (!parent || !cls) return nullptr;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[64] = {};
        GetClassNameW(child, name, 64);
        if (GetDlgCtrlID(child) == id && lstrcmpiW(name, cls) == 0) return child;
    }
    return nullptr;
}
