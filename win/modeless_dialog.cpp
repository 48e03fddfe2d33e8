#include "win/modeless_dialog.h"

namespace {
// The dialog whose window is being created on this thread, and the hook that
// attaches it to the first window created.
thread_local ModelessDialog* t_creating = nullptr;
thread_local HHOOK t_hook = nullptr;

// A top-level window of the system's dialog class (#32770).
bool IsDialogWindow(LPARAM cbtCreate) {
    const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(cbtCreate);
    if (!create || !create->lpcs) return false;
    const CREATESTRUCTW* cs = create->lpcs;
    if (cs->style & WS_CHILD) return false;
    const ATOM dialogClass = 32770;
    return IS_INTRESOURCE(cs->lpszClass)
               ? LOWORD(reinterpret_cast<ULONG_PTR>(cs->lpszClass)) == dialogClass
               : lstrcmpiW(cs->lpszClass, L"#32770") == 0;
}
}  // namespace

ModelessDialog::~ModelessDialog() { DestroyWindow(); }

bool ModelessDialog::CreateFromTemplate(HINSTANCE resources, int templateId) {
    if (m_hWnd) return true;
    t_creating = this;
    t_hook =
        SetWindowsHookExW(WH_CBT, &ModelessDialog::CreationHook, nullptr, GetCurrentThreadId());
    HWND hwnd = CreateDialogParamW(resources, MAKEINTRESOURCEW(templateId), nullptr,
                                   &ModelessDialog::DialogProc, 0);
    if (t_hook) {
        UnhookWindowsHookEx(t_hook);
        t_hook = nullptr;
    }
    t_creating = nullptr;
    if (!hwnd) {
        m_hWnd = nullptr;
        return false;
    }
    return true;
}

void ModelessDialog::DestroyWindow() {
    if (m_hWnd) ::DestroyWindow(m_hWnd);
}

LRESULT ModelessDialog::DefaultProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!m_defaultProc) return DefWindowProcW(m_hWnd, msg, wParam, lParam);
    return CallWindowProcW(m_defaultProc, m_hWnd, msg, wParam, lParam);
}

void ModelessDialog::Attach(HWND hwnd) {
    m_hWnd = hwnd;
    SetWindowLongPtrW(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(this));
    m_defaultProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ModelessDialog::WindowProc)));
}

void ModelessDialog::Detach() {
    if (!m_hWnd) return;
    SetWindowLongPtrW(m_hWnd, DWLP_USER, 0);
    if (m_defaultProc)
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_defaultProc));
    m_hWnd = nullptr;
    m_defaultProc = nullptr;
}

LRESULT CALLBACK ModelessDialog::CreationHook(int code, WPARAM wParam, LPARAM lParam) {
    HHOOK hook = t_hook;
    if (code == HCBT_CREATEWND && t_creating && IsDialogWindow(lParam)) {
        // The dialog is created before its controls and grids, which keep
        // their own procedures; a window the system makes for the thread
        // (an input-method window, say) is not the dialog.
        ModelessDialog* self = t_creating;
        t_creating = nullptr;
        self->Attach(reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

INT_PTR CALLBACK ModelessDialog::DialogProc(HWND, UINT, WPARAM, LPARAM) {
    // Every message is handled by the subclassed window procedure; the
    // dialog manager's defaults apply to everything passed on from there.
    return FALSE;
}

LRESULT CALLBACK ModelessDialog::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ModelessDialog* self = FromWindow(hwnd);
    if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
    LRESULT result = 0;
    try {
        result = self->Dispatch(msg, wParam, lParam);
    } catch (...) {
        // Nothing may unwind through the system's dispatch code.
        result = 0;
    }
    if (msg == WM_NCDESTROY) self->Detach();
    return result;
}
