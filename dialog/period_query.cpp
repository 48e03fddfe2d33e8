// The period combo and the query command.
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>

#include <memory>
#include <string>

#include "dialog/fund_flow_dialog.h"
#include "dialog/query_status.h"
#include "engine/local_time.h"
#include "engine/period.h"
#include "engine/period_kind.h"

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
    // The host may let go of the window while the run pumps (its close comes
    // through the pump); the object then lives until this returns, and
    // nothing here is used after that.
    const std::shared_ptr<FundFlowDialog> lifetime = weak_from_this().lock();
    // During a run the button reads "停止".
    if (m_queryRun.Stop()) return;
    if (!m_statistics) return;
    RememberQuery();
    // What the results will cover, should the run complete.
    const ShownQuery asked = CurrentQuery();
    CTime start = PickerTime(m_startPicker);
    CTime end = PickerTime(m_endPicker);
    // A period of trading days ends on the opening date, as the fixed
    // periods do, whatever days the pickers show of the last run.
    const int tradingDays = PeriodTradingDays(asked.period);
    if (tradingDays > 0) start = end = CTime::FromHostDate(DateToHostTime(m_today));
    // The dates of the results shown, kept should the run be cancelled.
    const HostTime shownStart = m_periodStart;
    const HostTime shownEnd = m_periodEnd;
    m_periodStart = start.ToHostDate();
    m_periodEnd = end.ToHostDate();
    const int64_t days = (end - start) / CTime::kSecondsPerDay;
    if (days < 0) {
        m_hasResults = false;
        m_notice = kReversedRangeText;
        m_status.SetQuery(m_notice);
        ShowStatus();
        ResetViewToResults();
        m_shownQuery = ShownQuery{};
    } else {
        const RunEnd ended = RunQuery(tradingDays);
        if (ended == RunEnd::Completed) {
            m_shownQuery = asked;
            // The pickers now show the trading days found.
            if (tradingDays > 0) {
                const ShownQuery shown = CurrentQuery();
                m_shownQuery.start = shown.start;
                m_shownQuery.end = shown.end;
            }
            m_shownQuery.periodStart = m_periodStart;
            m_shownQuery.periodEnd = m_periodEnd;
        } else {
            m_periodStart = shownStart;
            m_periodEnd = shownEnd;
            // A stop is the user's: the controls go back to what is shown.
            if (ended == RunEnd::Stopped) RestoreShownQuery();
        }
    }
    Refresh();
    // A quit message the run's pump removed goes back to the host's loop.
    m_queryRun.Progress().RepostQuit();
}

void FundFlowDialog::ResetViewToResults() {
    ForgetListedStock();
    m_view.ResetAfterQuery(m_statistics->BlockCount());
    m_chart.ForgetBars();
    m_grids.ClearRows();
    m_statistics->ReleaseSuperseded();
}

FundFlowDialog::RunEnd FundFlowDialog::RunQuery(int tradingDays) {
    // The run fills statistics of its own: the paint, the grids and the
    // snapshot go on reading those shown, untouched, while it pumps.
    std::unique_ptr<CFlowStatistics> run =
        std::make_unique<CFlowStatistics>(m_periodStart, m_dataEnd);
    run->SetDates(m_periodStart, m_dataEnd, m_periodEnd);
    run->SetTradingDays(tradingDays);
    // A handle still held when the run starts (the query came by keyboard
    // or a posted click) is let go: its moves while the run pumps would
    // change the range of the lists shown.
    m_chart.Release();
    QueryRun::Outcome outcome =
        m_queryRun.Run(std::move(run), m_host, [this](bool open) { EnableQueryControls(open); });
    if (!outcome.results) {
        // Dropped whole, never shown in part; the results, the notice and
        // the view stay as shown.
        EnableQueryControls(true);
        m_queryRun.RestoreFocus(FocusFallback());
        if (outcome.outOfMemory) {
            // Said over the block's line too, until the next run.
            m_status.SetStopped(OutOfMemoryStatusText(m_hasResults));
            ShowStatus();
            return RunEnd::OutOfMemory;
        }
        return RunEnd::Stopped;
    }
    // The earlier records go with the swap, so nothing may point at them
    // from here on: the view is reset before any message is handled.
    m_statistics = std::move(outcome.results);
    ShowTradingDaysFound();
    ResetViewToResults();
    EnableQueryControls(true);
    m_queryRun.RestoreFocus(FocusFallback());
    m_hasResults = true;
    m_notice = EmptyRunReason(*m_statistics);
    // The run is over, so the text goes out at once.
    const std::string status =
        m_notice.empty() ? RunStatusText(m_periodStart, m_periodEnd, *m_statistics, outcome.seconds)
                         : m_notice;
    m_status.SetQuery(status);
    ShowStatus();
    return RunEnd::Completed;
}

// Once a run of trading days knows them, the period is its first and last
// trading day, and the pickers say so; a run that found none leaves both.
void FundFlowDialog::ShowTradingDaysFound() {
    const CFlowStatistics& s = *m_statistics;
    if (s.TradingDays() <= 0 || s.PeriodTradingDayCount() <= 0) return;
    m_periodStart = DateToHostTime(s.PeriodFirstTradingDay());
    m_periodEnd = DateToHostTime(s.PeriodLastTradingDay());
    SetPickerTime(m_startPicker, CTime::FromHostDate(m_periodStart));
    SetPickerTime(m_endPicker, CTime::FromHostDate(m_periodEnd));
}

FundFlowDialog::ShownQuery FundFlowDialog::CurrentQuery() const {
    ShownQuery q;
    q.period = SelectedPeriod();
    SendMessageW(m_startPicker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&q.start));
    SendMessageW(m_endPicker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&q.end));
    return q;
}

// After a stopped run the query controls say again what the results shown
// cover, and the status line says so; with nothing shown they stay as the
// user left them. The statistic needs nothing: a choice of it applies to the
// results shown at once, so the combo already names theirs.
void FundFlowDialog::RestoreShownQuery() {
    if (!m_hasResults || m_shownQuery.period < 0) {
        m_status.SetStopped(CancelledStatusText(m_hasResults));
        ShowStatus();
        return;
    }
    const ShownQuery& q = m_shownQuery;
    m_periodStart = q.periodStart;
    m_periodEnd = q.periodEnd;
    SendMessageW(m_periodCombo, CB_SETCURSEL, static_cast<WPARAM>(q.period), 0);
    SYSTEMTIME start = q.start;
    SYSTEMTIME end = q.end;
    SendMessageW(m_startPicker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&start));
    SendMessageW(m_endPicker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&end));
    const bool custom = q.period == kPeriodCustom;
    EnableWindow(m_startPicker, custom);
    EnableWindow(m_endPicker, custom);
    // The controls changed without a message of the user's: the remembered
    // choice follows them.
    SaveSettings();
    // Said over the block's line too, until the next run.
    m_status.SetStopped(
        CancelledStatusText(true, PeriodName(q.period), m_periodStart, m_periodEnd));
    ShowStatus();
}

HWND FundFlowDialog::FocusFallback() const {
    if (ChartDrawsDisplay()) return m_hWnd;
    HWND grid = m_grids.GridWindow(m_view.Level());
    return grid ? grid : m_hWnd;
}
