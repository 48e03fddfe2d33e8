#include "win/window_base.h"

#include "win/error_report.h"

namespace {

template <int kSlotIndex>
WindowBase* StoredObject(HWND window) {
    return reinterpret_cast<WindowBase*>(GetWindowLongPtrW(window, kSlotIndex));
}

// "window of class X, message 0x0000": where a handler failed.
void ReportFailedMessage(HWND window, UINT message) noexcept {
    wchar_t where[128] = L"window of class ";
    size_t length = lstrlenW(where);
    wchar_t name[64] = {};
    if (GetClassNameW(window, name, 64) <= 0) lstrcpyW(name, L"(unknown)");
    for (const wchar_t* at = name; *at && length < 100; ++at) where[length++] = *at;
    const wchar_t tail[] = L", message 0x";
    for (const wchar_t* at = tail; *at; ++at) where[length++] = *at;
    for (int shift = 12; shift >= 0; shift -= 4)
        where[length++] = L"0123456789ABCDEF"[(message >> shift) & 0xF];
    where[length] = L'\0';
    ReportCaughtException(where);
}

}  // namespace

WindowBase::~WindowBase() {
    // The derived part has gone: a window still here must not reach it again.
    Detach(false);
}

WindowBase* WindowBase::FromWindow(HWND window) {
    if (!window) return nullptr;
    const auto procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    if (procedure != &WindowBase::ClassProcedure &&
        procedure != &WindowBase::SubclassProcedure<GWLP_USERDATA>)
        return nullptr;
    return StoredObject<GWLP_USERDATA>(window);
}

HWND WindowBase::CreateOwnWindow(DWORD exStyle, const wchar_t* className, const wchar_t* title,
                                 DWORD style, const RECT& place, HWND parent, HMENU menu,
                                 HINSTANCE instance) {
    if (m_window) return nullptr;
    // The creation parameter is this base part itself, which is what
    // ClassProcedure reads back: a derived class with more than one base
    // would otherwise hand over another address.
    HWND window = CreateWindowExW(exStyle, className, title, style, place.left, place.top,
                                  place.right - place.left, place.bottom - place.top, parent, menu,
                                  instance, static_cast<WindowBase*>(this));
    if (window && window != m_window) {
        // A class of that name with another procedure: no window without us.
        ReportError(L"WindowBase::CreateOwnWindow", L"the window was made without its object");
        DestroyWindow(window);
        return nullptr;
    }
    return window;
}

bool WindowBase::Subclass(HWND window, Slot slot) {
    if (!window || m_window) return false;
    if (slot == Slot::DialogUser) {
        Attach(window, DWLP_USER, &WindowBase::SubclassProcedure<DWLP_USER>, nullptr);
    } else {
        Attach(window, GWLP_USERDATA, &WindowBase::SubclassProcedure<GWLP_USERDATA>, nullptr);
    }
    m_previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_ours)));
    if (!m_previous) {
        // A window without a procedure to pass messages on to cannot be ours.
        m_ours = nullptr;
        Detach(true);
        return false;
    }
    return true;
}

void WindowBase::Attach(HWND window, int slotIndex, WNDPROC ours, WNDPROC previous) {
    m_window = window;
    m_slotIndex = slotIndex;
    m_ours = ours;
    m_previous = previous;
    if (m_handleField) *m_handleField = window;
    SetWindowLongPtrW(window, slotIndex, reinterpret_cast<LONG_PTR>(this));
}

void WindowBase::Detach(bool clearHandleField) {
    if (!m_window) return;
    const HWND window = m_window;
    // Another subclass put in front of ours later keeps its place: taking
    // ours out from under it would cut it off.
    if (m_ours && m_previous &&
        GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(m_ours))
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
    if (GetWindowLongPtrW(window, m_slotIndex) == reinterpret_cast<LONG_PTR>(this))
        SetWindowLongPtrW(window, m_slotIndex, 0);
    m_window = nullptr;
    m_ours = nullptr;
    m_previous = nullptr;
    if (clearHandleField && m_handleField) *m_handleField = nullptr;
}

LRESULT WindowBase::CallDefault(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_previous) return DefWindowProcW(m_window, message, wParam, lParam);
    return CallWindowProcW(m_previous, m_window, message, wParam, lParam);
}

LRESULT CALLBACK WindowBase::ClassProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    WindowBase* self = StoredObject<GWLP_USERDATA>(window);
    if (!self && message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        self = create ? static_cast<WindowBase*>(create->lpCreateParams) : nullptr;
        if (self && !self->m_window) {
            self->Attach(window, GWLP_USERDATA, nullptr, nullptr);
        } else {
            self = nullptr;
        }
    }
    // Messages before WM_NCCREATE (WM_GETMINMAXINFO) and after WM_NCDESTROY
    // find no object.
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    return Deliver(self, window, message, wParam, lParam);
}

template <int kSlotIndex>
LRESULT CALLBACK WindowBase::SubclassProcedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    WindowBase* self = StoredObject<kSlotIndex>(window);
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    return Deliver(self, window, message, wParam, lParam);
}

template LRESULT CALLBACK WindowBase::SubclassProcedure<GWLP_USERDATA>(HWND, UINT, WPARAM, LPARAM);
template LRESULT CALLBACK WindowBase::SubclassProcedure<DWLP_USER>(HWND, UINT, WPARAM, LPARAM);

LRESULT WindowBase::Deliver(WindowBase* self, HWND window, UINT message, WPARAM wParam,
                            LPARAM lParam) {
    LRESULT result = 0;
    try {
        result = self->HandleMessage(message, wParam, lParam);
    } catch (...) {
        // The message counts as handled with 0; the window goes on working.
        ReportFailedMessage(window, message);
    }
    if (message == WM_NCDESTROY && self->m_window == window) self->Detach(true);
    return result;
}
