// F5 from a control of the fund-flow window: the control's own procedure
// never sees it, the window gets it as its own key. Every other message goes
// on to the control.
#pragma once

#include <windows.h>

#include "win/window_base.h"

class ControlKeyForwarder : public WindowBase {
public:
    // Attaches to `control`, a child of `dialog` whose user data is free;
    // false when it could not be.
    bool Attach(HWND control, HWND dialog);

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND m_dialog = nullptr;
};
