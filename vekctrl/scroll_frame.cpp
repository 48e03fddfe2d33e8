/*
 * Registers the frame's window class, creates the frame on it and answers its messages. Create
 * registers the class, allocates the object and then makes the window, returning null when any of
 * these steps fails. From then on HandleMessage passes notifications to the grid that sent them,
 * stretches the child windows on a resize and fills the background with the colour SetBackground
 * stored last.
 */
#include "vekctrl/scroll_frame.h"

#include <new>

#include "vekctrl/grid_impl.h"
#include "win/solid_fill.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace vek {
namespace {

constexpr wchar_t kFrameClass[] = L"VEKGridCustomScrollFrame";

// The address of __ImageBase is the load address of the module this code is linked into, so the
// class is registered under that module and not under the host program.
HINSTANCE LibraryInstance() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

bool RegisterFrameClass() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    if (GetClassInfoExW(LibraryInstance(), kFrameClass, &wc)) return true;
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = &WindowBase::ClassProcedure;
    wc.hInstance = LibraryInstance();
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = kFrameClass;
    // The class may have been registered between the check above and this call, for instance by
    // another thread; it is usable then, so that error counts as success.
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

FrameImpl* FrameImpl::Create(HWND parent, const RECT* rect, DWORD style) {
    if (!RegisterFrameClass()) return nullptr;
    FrameImpl* frame = new (std::nothrow) FrameImpl();
    if (!frame) return nullptr;
    RECT place = rect ? *rect : RECT{0, 0, 0, 0};
    // A frame is always a child of its parent and never paints over its grids.
    const DWORD frameStyle = (style & ~WS_POPUP) | WS_CHILD | WS_CLIPCHILDREN;
    if (!frame->CreateOwnWindow(0, kFrameClass, L"", frameStyle, place, parent, nullptr,
                                LibraryInstance())) {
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
    // TRUE requests an erase, and the WM_ERASEBKGND that follows paints the new colour.
    if (m_hWnd) InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT FrameImpl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            // A null header or a sender that is no grid falls through to CallDefault.
            if (GridImpl* grid = header ? GridImpl::FromWindow(header->hwndFrom) : nullptr)
                return grid->OnNotify(header);
            break;
        }
        case WM_SIZE:
            OnSize(LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_ERASEBKGND:
            PaintBackground(reinterpret_cast<HDC>(wParam));
            // Nonzero tells Windows the background is done.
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
    return CallDefault(message, wParam, lParam);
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
    FillSolidRect(dc, client, m_crBack);
}

}  // namespace vek
