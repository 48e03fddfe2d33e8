#include "dialog/query_progress.h"

#include <commctrl.h>

#include "dialog/resource.h"
#include "win/child_window.h"
#include "win/gbk_text.h"

// The block grid carries the same id as the progress static, so the static
// is looked up by id and class among the dialog's own children.
HWND QueryProgress::ProgressText() const {
    return FindChildWindow(m_dialog, IDC_PROGRESS_STATIC, L"Static");
}

HWND QueryProgress::ProgressBar() const {
    return m_dialog ? GetDlgItem(m_dialog, IDC_PROGRESS_BAR) : nullptr;
}

void QueryProgress::SetText(const char* text) {
    if (HWND label = ProgressText()) SetWindowTextGbk(label, text ? text : "");
}

void QueryProgress::ShowBar(bool show) {
    if (HWND bar = ProgressBar()) ShowWindow(bar, show ? SW_SHOW : SW_HIDE);
}

void QueryProgress::SetRange(int low, int high) {
    SendMessageW(ProgressBar(), PBM_SETRANGE32, static_cast<WPARAM>(low),
                 static_cast<LPARAM>(high));
}

void QueryProgress::SetPos(int pos) {
    SendMessageW(ProgressBar(), PBM_SETPOS, static_cast<WPARAM>(pos), 0);
}

void QueryProgress::Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            m_quitSeen = true;
            m_quitCode = static_cast<int>(msg.wParam);
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void QueryProgress::RepostQuit() {
    if (!m_quitSeen) return;
    m_quitSeen = false;
    PostQuitMessage(m_quitCode);
}
