/*
 * Subclasses a control to pass its F5 key-down synchronously to the dialog.
 */
#include "dialog/control_key_forwarder.h"

bool ControlKeyForwarder::Attach(HWND control, HWND dialog) {
    if (!control || !dialog) return false;
    // Set before subclassing, so HandleMessage has its target from the first message.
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
