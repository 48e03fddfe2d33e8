#include "dialog/query_run.h"

#include <cstdint>
#include <utility>

#include "dialog/resource.h"
#include "win/gbk_text.h"

namespace {
const char* const kStopText = "停止";

bool CanTakeFocus(HWND dialog, HWND window) {
    return window && IsWindow(window) && (window == dialog || IsChild(dialog, window)) &&
           IsWindowEnabled(window) && IsWindowVisible(window);
}
}  // namespace

QueryRun::QueryRun(QueryProgress::Clock clock)
    : m_clock(clock ? std::move(clock) : &QueryProgress::PerformanceCounterMicroseconds),
      m_progress(m_clock) {}

void QueryRun::Attach(HWND dialog) {
    m_dialog = dialog;
    m_progress.Attach(dialog);
}

bool QueryRun::Stop() {
    if (!m_running) return false;
    m_progress.RequestStop();
    return true;
}

void QueryRun::ShowRunning(bool running) {
    HWND button = m_dialog ? GetDlgItem(m_dialog, IDC_QUERY_BUTTON) : nullptr;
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

QueryRun::Outcome QueryRun::Run(std::unique_ptr<CFlowStatistics> run, const HostSession& host,
                                const std::function<void(bool open)>& gate) {
    // Closing the gate disables the focused control, which drops the focus
    // (the query button too, for the moment before it reads "停止").
    m_focusBefore = GetFocus();
    gate(false);
    m_progress.Attach(m_dialog);
    m_progress.ClearStop();
    ShowRunning(true);
    m_running = true;
    const int64_t began = m_clock();
    run->Generate(kRequestBlockList, host.dataFunc, &m_progress);
    const int64_t took = m_clock() - began;
    m_running = false;
    ShowRunning(false);
    Outcome outcome;
    outcome.seconds = static_cast<double>(took) / 1e6;
    outcome.outOfMemory = run->RanOutOfMemory();
    if (!run->Cancelled() && !outcome.outOfMemory) outcome.results = std::move(run);
    return outcome;
}

void QueryRun::RestoreFocus(HWND fallback) {
    const HWND before = m_focusBefore;
    m_focusBefore = nullptr;
    if (!m_dialog || !IsWindow(m_dialog) || GetActiveWindow() != m_dialog) return;
    // The run may leave the focus with no window, or (Wine's dialog manager)
    // on the query button, the one control it kept enabled; a window outside
    // the dialog keeps it.
    // No window at all before the run is no place to go back to: the
    // keyboard would stay dead until a click.
    const HWND now = GetFocus();
    if ((now && now == before) || (now && now != m_dialog && !IsChild(m_dialog, now))) return;
    if (CanTakeFocus(m_dialog, before)) {
        SetFocus(before);
    } else if (CanTakeFocus(m_dialog, fallback)) {
        SetFocus(fallback);
    } else if (now == nullptr) {
        SetFocus(m_dialog);
    }
}
