/*
 * Hands messages straight to a window or the dialog manager, so they have been handled when the
 * helper returns and a test can check the result at once. Posted messages wait for PumpPending.
 */
#include "tests/support/window_input.h"

namespace testsupport {

void PumpPending() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void ChooseComboItem(HWND dialog, int id, int index) {
    HWND combo = GetDlgItem(dialog, id);
    // CB_SETCURSEL sends no CBN_SELCHANGE of its own, so the dialog learns of the choice only from
    // the message after it.
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
}

void ClickButton(HWND dialog, int id) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void PressButton(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

void SetClientSize(HWND window, int width, int height) {
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SendMouse(HWND window, UINT msg, int x, int y) {
    SendMessageW(window, msg, msg == WM_MOUSEMOVE ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
}

void PressKey(HWND dialog, WPARAM key) {
    HWND focus = GetFocus();
    MSG msg{focus ? focus : dialog, WM_KEYDOWN, key, 1, 0, {}};
    if (!IsDialogMessageW(dialog, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // Bits 30 and 31 mark a key that was down and is now released. It goes to the window that got
    // the key down, even if the focus has moved since.
    MSG up{msg.hwnd, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u), 0, {}};
    if (!IsDialogMessageW(dialog, &up)) DispatchMessageW(&up);
}

void TurnWheel(HWND window, int delta, int x, int y) {
    POINT screen{x, y};
    ClientToScreen(window, &screen);
    // The casts keep a negative delta intact in the high word: -240 becomes 0xFF10, which reads
    // back as -240.
    SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))),
                 MAKELPARAM(screen.x, screen.y));
}

}  // namespace testsupport
