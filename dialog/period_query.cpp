// The period combo and the query command.
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>

#include <chrono>
#include <string>

#include "dialog/fund_flow_dialog.h"
#include "dialog/query_status.h"
#include "engine/local_time.h"
#include "engine/period.h"

namespace {
SYSTEMTIME ToSystemTime(const CTime& time) {
    const LocalDate date = time.GetLocalDate();
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(date.year);
    st.wMonth = static_cast<WORD>(date.month);
    st.wDay = static_cast<WORD>(date.day);
    return st;
}

// The picker's date and time of day as a local time; a picker that holds no
// valid time reads as the epoch.
CTime PickerTime(HWND picker) {
    SYSTEMTIME st{};
    if (SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID)
        return CTime();
    return CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

void SetPickerTime(HWND picker, const CTime& time) {
    SYSTEMTIME st = ToSystemTime(time);
    SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}
}  // namespace

void FundFlowDialog::OnSelChangePeriod() {
    const int period = SelectedPeriod();
    m_periodStart = DateToHostTime(m_today);
    m_periodEnd = DateToHostTime(m_today);
    CTime start = CTime::FromHostDate(m_periodStart);
    const CTime end = CTime::FromHostDate(m_periodEnd);
    if (period == kPeriodCustom) {
        EnableWindow(m_startPicker, TRUE);
        EnableWindow(m_endPicker, TRUE);
        return;
    }
    EnableWindow(m_startPicker, FALSE);
    EnableWindow(m_endPicker, FALSE);
    if (period == kPeriodLastWeek) {
        start = start - kWeekSpanSeconds;
    } else if (period >= kPeriodLastMonth && period <= kPeriodLastYear) {
        start = start - PeriodSpan(end, period);
    }
    m_periodStart = start.ToHostDate();
    m_periodEnd = end.ToHostDate();
    if (m_statistics) m_statistics->SetDates(m_periodStart, m_periodEnd, m_periodEnd);
    SetPickerTime(m_startPicker, start);
    SetPickerTime(m_endPicker, end);
}

void FundFlowDialog::OnQuery() {
    // During a run the button reads "停止".
    if (StopRunningQuery()) return;
    if (!m_statistics) return;
    RememberQuery();
    const CTime start = PickerTime(m_startPicker);
    const CTime end = PickerTime(m_endPicker);
    // The dates of the results shown, kept should the run be cancelled.
    const HostTime shownStart = m_periodStart;
    const HostTime shownEnd = m_periodEnd;
    m_periodStart = start.ToHostDate();
    m_periodEnd = end.ToHostDate();
    const int64_t days = (end - start) / CTime::kSecondsPerDay;
    if (days < 0) {
        m_hasResults = false;
        m_notice = kReversedRangeText;
        m_progress.SetText(m_notice.c_str());
        ResetViewToResults();
    } else if (!RunQuery()) {
        m_periodStart = shownStart;
        m_periodEnd = shownEnd;
    }
    Refresh();
    // A quit message the run's pump removed goes back to the host's loop.
    m_progress.RepostQuit();
    // The host let go of the window during the run; nothing here is used
    // after this.
    if (m_deleteAfterQuery) delete this;
}

void FundFlowDialog::ResetViewToResults() {
    m_view.ResetAfterQuery(m_statistics->BlockCount());
    m_chart.ForgetBars();
    m_grids.ClearRows();
    m_statistics->ReleaseSuperseded();
}

bool FundFlowDialog::RunQuery() {
    // The run fills statistics of its own: the paint, the grids and the
    // snapshot go on reading those shown, untouched, while it pumps.
    std::unique_ptr<CFlowStatistics> run =
        std::make_unique<CFlowStatistics>(m_periodStart, m_dataEnd);
    run->SetDates(m_periodStart, m_dataEnd, m_periodEnd);
    // A handle still held when the run starts (the query came by keyboard
    // or a posted click) is let go: its moves while the run pumps would
    // change the range of the lists shown.
    m_chart.Release();
    EnableQueryControls(false);
    m_progress.Attach(m_hWnd);
    m_progress.ClearStop();
    ShowQueryRunning(true);
    m_queryRunning = true;
    const auto began = std::chrono::steady_clock::now();
    run->Generate(kRequestBlockList, m_host.dataFunc, &m_progress);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    m_queryRunning = false;
    ShowQueryRunning(false);
    if (run->Cancelled() || run->RanOutOfMemory()) {
        // Dropped whole, never shown in part; the results, the notice and
        // the view stay as shown.
        const bool outOfMemory = run->RanOutOfMemory();
        run.reset();
        EnableQueryControls(true);
        m_progress.SetText(
            (outOfMemory ? OutOfMemoryStatusText(m_hasResults) : CancelledStatusText(m_hasResults))
                .c_str());
        return false;
    }
    // The earlier records go with the swap, so nothing may point at them
    // from here on: the view is reset before any message is handled.
    m_statistics = std::move(run);
    ResetViewToResults();
    EnableQueryControls(true);
    m_hasResults = true;
    m_notice = EmptyRunReason(*m_statistics);
    // The run is over, so the text goes out at once.
    const std::string status =
        m_notice.empty() ? RunStatusText(m_periodStart, m_periodEnd, *m_statistics, took.count())
                         : m_notice;
    m_progress.SetText(status.c_str());
    return true;
}
