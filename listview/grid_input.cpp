#include "listview/grid_input.h"

#include "listview/grid_keys.h"

namespace {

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

bool GridInputHook::Attach(HWND grid, HWND parent, ViewLevel level,
                           std::function<void()> onSelectionInput) {
    if (!Subclass(grid)) return false;
    m_parent = parent;
    m_level = level;
    m_onSelectionInput = std::move(onSelectionInput);
    return true;
}

void GridInputHook::Detach() {
    DetachWindow();
    m_parent = nullptr;
    m_onSelectionInput = nullptr;
}

LRESULT GridInputHook::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (Handle(message, wParam)) return 0;
    return CallDefault(message, wParam, lParam);
}

bool GridInputHook::Handle(UINT message, WPARAM wParam) {
    switch (message) {
        case WM_SYSKEYDOWN:
            // F10 with Shift is the keyboard's request for a context menu;
            // other system keys belong to the window system.
            if (wParam != VK_F10) return false;
            [[fallthrough]];
        case WM_KEYDOWN: {
            const bool ctrl = GetKeyState(VK_CONTROL) < 0;
            const bool shift = GetKeyState(VK_SHIFT) < 0;
            if (m_parent && SendMessageW(m_parent, kGridKeyMessage, wParam,
                                         GridKeyFlags(m_level, ctrl, shift))) {
                // The release of a key that opened a menu here must not ask
                // the window system for the menu again.
                if (wParam == VK_APPS || wParam == VK_F10) m_swallowRelease = wParam;
                return true;
            }
            if (MovesSelection(wParam) && m_onSelectionInput) m_onSelectionInput();
            return false;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP:
            if (m_swallowRelease && wParam == m_swallowRelease) {
                m_swallowRelease = 0;
                return true;
            }
            return false;
        case WM_CHAR:
            // The characters of Ctrl+A and Ctrl+C name no row; the grid would
            // only beep at them.
            return wParam == kCtrlA || wParam == kCtrlC;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (m_onSelectionInput) m_onSelectionInput();
            return false;
        default:
            return false;
    }
}
