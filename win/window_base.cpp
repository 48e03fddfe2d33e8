#include "win/window_base.h"

#include <algorithm>
#include <vector>

#include "win/error_report.h"

namespace {

WindowBase* UserDataObject(HWND window) {
    return reinterpret_cast<WindowBase*>(GetWindowLongPtrW(window, GWLP_USERDATA));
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

// A window this module subclassed: served by its object, or, once the object
// left while a later subclass sat in front of ours, only passed on to the
// procedure it had (the handle and that procedure are then kept here, as the
// object no longer keeps them).
struct WindowBase::Subclassed {
    WindowBase* object;
    HWND leftWindow;
    WNDPROC leftPrevious;

    HWND Window() const { return object ? object->m_window : leftWindow; }
};

namespace {

// Few windows (the controls and grids of a dialog), all on the thread that
// made them; searched at every message of a subclassed window.
template <typename Entry>
std::vector<Entry>& Table() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

WindowBase::~WindowBase() {
    // The derived part has gone: a window still here must not reach it again.
    Detach(false);
}

WindowBase* WindowBase::FromWindow(HWND window) {
    if (!window) return nullptr;
    const auto procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    if (procedure == &WindowBase::ClassProcedure) return UserDataObject(window);
    for (const Subclassed& entry : Table<Subclassed>())
        if (entry.object && entry.object->m_window == window) return entry.object;
    return nullptr;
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

bool WindowBase::Subclass(HWND window) {
    if (!window || m_window) return false;
    auto& table = Table<Subclassed>();
    for (const Subclassed& entry : table)
        if (entry.Window() == window) return false;
    table.push_back(Subclassed{this, nullptr, nullptr});
    Attach(window);
    m_subclassed = true;
    m_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowBase::SubclassProcedure)));
    if (!m_previous) {
        // A window without a procedure to pass messages on to cannot be ours.
        m_subclassed = false;
        table.pop_back();
        m_window = nullptr;
        if (m_handleField) *m_handleField = nullptr;
        return false;
    }
    return true;
}

void WindowBase::Attach(HWND window) {
    m_window = window;
    if (m_handleField) *m_handleField = window;
}

void WindowBase::Detach(bool clearHandleField, bool windowGoing) {
    if (!m_window) return;
    const HWND window = m_window;
    if (m_subclassed) {
        auto& table = Table<Subclassed>();
        const auto entry = std::find_if(table.begin(), table.end(),
                                        [this](const Subclassed& e) { return e.object == this; });
        const auto ours = reinterpret_cast<LONG_PTR>(&WindowBase::SubclassProcedure);
        if (GetWindowLongPtrW(window, GWLP_WNDPROC) == ours) {
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
            if (entry != table.end()) table.erase(entry);
        } else if (entry != table.end()) {
            if (windowGoing) {
                table.erase(entry);
            } else {
                // Another subclass put in front of ours later keeps its
                // place: taking ours out from under it would cut it off.
                *entry = Subclassed{nullptr, window, m_previous};
            }
        }
    } else if (UserDataObject(window) == this) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
    m_window = nullptr;
    m_subclassed = false;
    m_previous = nullptr;
    if (clearHandleField && m_handleField) *m_handleField = nullptr;
}

LRESULT WindowBase::CallDefault(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_previous) return DefWindowProcW(m_window, message, wParam, lParam);
    return CallWindowProcW(m_previous, m_window, message, wParam, lParam);
}

LRESULT CALLBACK WindowBase::ClassProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    WindowBase* self = UserDataObject(window);
    if (!self && message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        self = create ? static_cast<WindowBase*>(create->lpCreateParams) : nullptr;
        if (self && !self->m_window) {
            self->Attach(window);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        } else {
            self = nullptr;
        }
    }
    // Messages before WM_NCCREATE (WM_GETMINMAXINFO) and after WM_NCDESTROY
    // find no object.
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    return Deliver(self, window, message, wParam, lParam);
}

LRESULT CALLBACK WindowBase::SubclassProcedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    auto& table = Table<Subclassed>();
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [window](const Subclassed& e) { return e.Window() == window; });
    if (entry == table.end()) return DefWindowProcW(window, message, wParam, lParam);
    if (WindowBase* self = entry->object) return Deliver(self, window, message, wParam, lParam);
    // Left by its object: only passed on, and forgotten with the window.
    const WNDPROC previous = entry->leftPrevious;
    if (message == WM_NCDESTROY) table.erase(entry);
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

LRESULT WindowBase::Deliver(WindowBase* self, HWND window, UINT message, WPARAM wParam,
                            LPARAM lParam) {
    LRESULT result = 0;
    try {
        result = self->HandleMessage(message, wParam, lParam);
    } catch (...) {
        // The message counts as handled with 0; the window goes on working.
        ReportFailedMessage(window, message);
    }
    if (message == WM_NCDESTROY && self->m_window == window) self->Detach(true, true);
    return result;
}
