#include "vekctrl/scroll_frame.h"

#include <new>

#include "vekctrl/grid_impl.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace vek {
namespace {

constexpr wchar_t kFrameClass[] = L"VEKGridCustomScrollFrame";

HINSTANCE LibraryInstance() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

bool RegisterFrameClass(WNDPROC proc) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    if (GetClassInfoExW(LibraryInstance(), kFrameClass, &wc)) return true;
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hInstance = LibraryInstance();
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = kFrameClass;
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

FrameImpl* FrameImpl::Create(HWND parent, const RECT* rect, DWORD style) {
    if (!RegisterFrameClass(&FrameImpl::WindowProc)) return nullptr;
    FrameImpl* frame = new (std::nothrow) FrameImpl();
    if (!frame) return nullptr;
    RECT place = rect ? *rect : RECT{0, 0, 0, 0};
    // A frame is always a child of its parent and never paints over its grids.
    const DWORD frameStyle = (style & ~WS_POPUP) | WS_CHILD | WS_CLIPCHILDREN;
    HWND hwnd = CreateWindowExW(0, kFrameClass, L"", frameStyle, place.left, place.top,
                                place.right - place.left, place.bottom - place.top, parent, nullptr,
                                LibraryInstance(), frame);
    if (!hwnd) {
        delete frame;
        return nullptr;
    }
    return frame;
}

FrameImpl::~FrameImpl() {
    if (m_hWnd) DestroyWindow(m_hWnd);
}

void FrameImpl::SetBackground(COLORREF color) {
    // Set again on every paint of the host's dialog: only a change repaints.
    if (color == m_crBack) return;
    m_crBack = color;
    if (m_hWnd) InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT CALLBACK FrameImpl::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            auto* frame = static_cast<FrameImpl*>(create->lpCreateParams);
            frame->m_hWnd = hwnd;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(frame));
        }
        auto* frame = reinterpret_cast<FrameImpl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (!frame) return DefWindowProcW(hwnd, message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            frame->m_hWnd = nullptr;
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
        return frame->OnMessage(message, wParam, lParam);
    } catch (...) {
        return 0;  // nothing may unwind into the system's window code
    }
}

LRESULT FrameImpl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            if (GridImpl* grid = header ? GridImpl::FromWindow(header->hwndFrom) : nullptr)
                return grid->OnNotify(header);
            break;
        }
        case WM_SIZE:
            OnSize(LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_ERASEBKGND:
            PaintBackground(reinterpret_cast<HDC>(wParam));
            return 1;
        case WM_PRINTCLIENT:
            PaintBackground(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_SETFOCUS:
            if (HWND child = GetWindow(m_hWnd, GW_CHILD)) SetFocus(child);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(m_hWnd, message, wParam, lParam);
}

void FrameImpl::OnSize(int width, int height) {
    // The grids follow the frame's client area.
    for (HWND child = GetWindow(m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        MoveWindow(child, 0, 0, width, height, TRUE);
}

void FrameImpl::PaintBackground(HDC dc) {
    if (!dc) return;
    RECT client{};
    GetClientRect(m_hWnd, &client);
    const COLORREF old = SetBkColor(dc, m_crBack);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

}  // namespace vek
