// F5 from a control of the fund-flow window, and Backspace from one that
// edits no text: the control's own procedure never sees them, the window gets
// them as its own keys. Every other message goes on to the control.
#pragma once

#include <windows.h>

#include "win/window_base.h"

class ControlKeyForwarder : public WindowBase {
public:
    // Attaches to `control`, a child of `dialog`, whatever its fields hold;
    // false when it could not be (this module subclassed it already).
    // `withBack`: Backspace goes to the window too.
    bool Attach(HWND control, HWND dialog, bool withBack);

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND m_dialog = nullptr;
    bool m_withBack = false;
};
