// Stopping a running query: while a run is on the stack the query button
// reads "停止" and stays enabled, and it or Esc asks the run to end after the
// stock in hand. The run builds statistics of its own, so what the window
// showed before stays shown, whole, when it is cancelled.
#include "dialog/fund_flow_dialog.h"
#include "dialog/resource.h"
#include "win/gbk_text.h"

namespace {
const char* const kStopText = "停止";
}

void FundFlowDialog::ShowQueryRunning(bool running) {
    HWND button = m_hWnd ? GetDlgItem(m_hWnd, IDC_QUERY_BUTTON) : nullptr;
    if (!button) return;
    if (running) {
        m_queryText = GetWindowTextGbk(button);
        SetWindowTextGbk(button, kStopText);
    } else {
        SetWindowTextGbk(button, m_queryText);
    }
    // Enabled during the run too, where the other query controls are not.
    EnableWindow(button, TRUE);
}

bool FundFlowDialog::StopRunningQuery() {
    if (!m_queryRunning) return false;
    m_progress.RequestStop();
    return true;
}
