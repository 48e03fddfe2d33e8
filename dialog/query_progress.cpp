#include "dialog/query_progress.h"

#include <commctrl.h>

#include "dialog/resource.h"
#include "win/gbk_text.h"

namespace {
struct ChildSearch {
    int id;
    HWND found;
};

BOOL CALLBACK MatchStatic(HWND hwnd, LPARAM lParam) {
    auto* search = reinterpret_cast<ChildSearch*>(lParam);
    wchar_t cls[16] = {};
    GetClassNameW(hwnd, cls, 16);
    if (GetDlgCtrlID(hwnd) == search->id && lstrcmpiW(cls, L"Static") == 0) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

// The block grid carries the same id as the progress static, so the static
// is looked up by id and class among the dialog's own children.
HWND QueryProgress::ProgressText() const {
    if (!m_dialog) return nullptr;
    ChildSearch search{IDC_PROGRESS_STATIC, nullptr};
    for (HWND child = GetWindow(m_dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!MatchStatic(child, reinterpret_cast<LPARAM>(&search))) break;
    }
    return search.found;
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
