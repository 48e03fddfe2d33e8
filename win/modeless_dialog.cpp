#include "win/modeless_dialog.h"

#include "win/error_report.h"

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

ModelessDialog::~ModelessDialog() {
    // A derived dialog destroys its window itself; one still here when only
    // this part is left goes without reaching Dispatch, which is gone.
    const HWND window = m_hWnd;
    DetachWindow();
    if (window) ::DestroyWindow(window);
}

bool ModelessDialog::CreateFromTemplate(HINSTANCE resources, int templateId) {
    if (m_hWnd) return true;
    // Without the hook the window would be made with no object to handle it.
    t_hook =
        SetWindowsHookExW(WH_CBT, &ModelessDialog::CreationHook, nullptr, GetCurrentThreadId());
    if (!t_hook) {
        ReportError(L"ModelessDialog::CreateFromTemplate",
                    L"the creation hook could not be set; no dialog made");
        return false;
    }
    t_creating = this;
    HWND hwnd = CreateDialogParamW(resources, MAKEINTRESOURCEW(templateId), nullptr,
                                   &ModelessDialog::DialogProc, 0);
    UnhookWindowsHookEx(t_hook);
    t_hook = nullptr;
    t_creating = nullptr;
    if (hwnd && hwnd != m_hWnd) {
        // Made, but this object is not attached to it: a window no one
        // handles is not left behind.
        ReportError(L"ModelessDialog::CreateFromTemplate",
                    L"the dialog was made without its object; destroyed again");
        ::DestroyWindow(hwnd);
        return false;
    }
    return hwnd != nullptr;
}

void ModelessDialog::DestroyWindow() {
    if (m_hWnd) ::DestroyWindow(m_hWnd);
}

LRESULT CALLBACK ModelessDialog::CreationHook(int code, WPARAM wParam, LPARAM lParam) {
    HHOOK hook = t_hook;
    if (code == HCBT_CREATEWND && t_creating && IsDialogWindow(lParam)) {
        // The dialog is created before its controls and grids, which keep
        // their own procedures; a window the system makes for the thread
        // (an input-method window, say) is not the dialog.
        ModelessDialog* self = t_creating;
        t_creating = nullptr;
        self->Subclass(reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

INT_PTR CALLBACK ModelessDialog::DialogProc(HWND, UINT, WPARAM, LPARAM) {
    // Every message is handled by the subclassed window procedure; the
    // dialog manager's defaults apply to everything passed on from there.
    return FALSE;
}
