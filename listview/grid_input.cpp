#include "listview/grid_input.h"

#include <algorithm>
#include <vector>

#include "listview/grid_keys.h"
#include "win/error_report.h"

namespace {

// A hooked window, with the procedure it had and the hook that now serves it
// (null once the hook went while a later subclass sat on top of it).
struct HookedWindow {
    HWND window;
    WNDPROC previous;
    GridInputHook* hook;
};

// Few windows (two grids per dialog), all on the thread that made them.
std::vector<HookedWindow>& Hooked() {
    static std::vector<HookedWindow> windows;
    return windows;
}

HookedWindow* Find(HWND window) {
    for (HookedWindow& hooked : Hooked())
        if (hooked.window == window) return &hooked;
    return nullptr;
}

void Forget(HWND window) {
    auto& windows = Hooked();
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [window](const HookedWindow& h) { return h.window == window; }),
                  windows.end());
}

bool MovesSelection(WPARAM key) {
    switch (key) {
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END:
            return true;
        default:
            return false;
    }
}

constexpr WPARAM kCtrlA = 0x01;  // WM_CHAR of Ctrl+A
constexpr WPARAM kCtrlC = 0x03;  // WM_CHAR of Ctrl+C

}  // namespace

LRESULT CALLBACK GridInputProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const HookedWindow* hooked = Find(window);
    if (!hooked) return DefWindowProcW(window, message, wParam, lParam);
    const WNDPROC previous = hooked->previous;
    if (message == WM_NCDESTROY) {
        Forget(window);
        if (GetWindowLongPtrW(window, GWLP_WNDPROC) ==
            reinterpret_cast<LONG_PTR>(&GridInputProcedure))
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        return CallWindowProcW(previous, window, message, wParam, lParam);
    }
    if (GridInputHook* hook = hooked->hook) {
        try {
            const LRESULT handled = hook->Handle(message, wParam, lParam);
            if (handled) return 0;
        } catch (...) {
            ReportCaughtException(L"GridInputProcedure");
        }
    }
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

bool GridInputHook::Attach(HWND grid, HWND parent, ViewLevel level,
                           std::function<void()> onSelectionInput) {
    if (!grid || m_window || Find(grid)) return false;
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(grid, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&GridInputProcedure)));
    if (!previous) return false;
    Hooked().push_back(HookedWindow{grid, previous, this});
    m_window = grid;
    m_parent = parent;
    m_level = level;
    m_onSelectionInput = std::move(onSelectionInput);
    return true;
}

void GridInputHook::Detach() {
    if (!m_window) return;
    HookedWindow* hooked = Find(m_window);
    if (hooked && hooked->hook == this) {
        if (GetWindowLongPtrW(m_window, GWLP_WNDPROC) ==
            reinterpret_cast<LONG_PTR>(&GridInputProcedure)) {
            SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hooked->previous));
            Forget(m_window);
        } else {
            hooked->hook = nullptr;
        }
    }
    m_window = nullptr;
    m_parent = nullptr;
    m_onSelectionInput = nullptr;
}

// Nonzero: the message is handled and goes no further.
LRESULT GridInputHook::Handle(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_SYSKEYDOWN:
            // F10 with Shift is the keyboard's request for a context menu;
            // other system keys belong to the window system.
            if (wParam != VK_F10) return 0;
            [[fallthrough]];
        case WM_KEYDOWN: {
            const bool ctrl = GetKeyState(VK_CONTROL) < 0;
            const bool shift = GetKeyState(VK_SHIFT) < 0;
            if (m_parent && SendMessageW(m_parent, kGridKeyMessage, wParam,
                                         GridKeyFlags(m_level, ctrl, shift))) {
                // The release of a key that opened a menu here must not ask
                // the window system for the menu again.
                if (wParam == VK_APPS || wParam == VK_F10) m_swallowRelease = wParam;
                return 1;
            }
            if (MovesSelection(wParam) && m_onSelectionInput) m_onSelectionInput();
            return 0;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP:
            if (m_swallowRelease && wParam == m_swallowRelease) {
                m_swallowRelease = 0;
                return 1;
            }
            return 0;
        case WM_CHAR:
            // The characters of Ctrl+A and Ctrl+C name no row; the grid would
            // only beep at them.
            return wParam == kCtrlA || wParam == kCtrlC;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (m_onSelectionInput) m_onSelectionInput();
            return 0;
        default:
            return 0;
    }
}
