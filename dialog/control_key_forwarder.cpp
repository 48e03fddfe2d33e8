#include "dialog/control_key_forwarder.h"

bool ControlKeyForwarder::Attach(HWND control, HWND dialog) {
    // The object is kept in the window's user data: a window whose user data
    // is taken already (a window of a class of ours, or of the grid
    // library's, such as the grid frames, which take no key) keeps it.
    if (!control || !dialog || GetWindowLongPtrW(control, GWLP_USERDATA) != 0) return false;
    m_dialog = dialog;
    return Subclass(control);
}

LRESULT ControlKeyForwarder::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == VK_F5) {
        SendMessageW(m_dialog, WM_KEYDOWN, wParam, lParam);
        return 0;
    }
    return CallDefault(message, wParam, lParam);
}
