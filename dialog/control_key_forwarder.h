// F5 from a control of the fund-flow window: the control's own procedure
// never sees it, the window gets it as its own key. Every other message goes
// on to the control.
#pragma once

#include <windows.h>

#include "win/window_base.h"

class ControlKeyForwarder : public WindowBase {
public:
    // Attaches to `control`, a child of `dialog`, whatever its fields hold;
    // false when it could not be (this module subclassed it already).
    bool Attach(HWND control, HWND dialog);

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND m_dialog = nullptr;
};
