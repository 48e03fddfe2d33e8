// The period combo and the query command.
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>

#include "dialog/fund_flow_dlg.h"
#include "dialog/resource.h"
#include "engine/local_time.h"
#include "engine/period.h"
#include "module/module_state.h"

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

void CFundFlowDlg::OnSelChangePeriod() {
    // A change posted while a run pumps messages must not move its dates.
    if (!m_bEnabled) return;
    UpdateData(TRUE);
    const int period = SelectedPeriod();
    DateToHostTime(m_nToday, m_tmStart);
    DateToHostTime(m_nToday, m_tmEnd);
    CTime start = CTime::FromHostDate(m_tmStart);
    const CTime end = CTime::FromHostDate(m_tmEnd);
    if (period == kPeriodCustom) {
        EnableWindow(m_dtStart, TRUE);
        EnableWindow(m_dtEnd, TRUE);
        return;
    }
    EnableWindow(m_dtStart, FALSE);
    EnableWindow(m_dtEnd, FALSE);
    if (period == kPeriodLastWeek) {
        start = start - kWeekSpanSeconds;
    } else if (period >= kPeriodLastMonth && period <= kPeriodLastYear) {
        start = start - PeriodSpan(end, period);
    }
    m_tmStart = start.ToHostDate();
    m_tmEnd = end.ToHostDate();
    if (m_pStatistics) m_pStatistics->SetDates(m_tmStart, m_tmEnd, m_tmEnd);
    SetPickerTime(m_dtStart, start);
    SetPickerTime(m_dtEnd, end);
}

void CFundFlowDlg::OnQuery() {
    // A click posted while a run pumps messages would start a second run
    // inside the first.
    if (!m_bEnabled || !m_pStatistics) return;
    const CTime start = PickerTime(m_dtStart);
    const CTime end = PickerTime(m_dtEnd);
    m_tmStart = start.ToHostDate();
    m_tmEnd = end.ToHostDate();
    const int64_t days = (end - start) / CTime::kSecondsPerDay;
    if (days < 0) {
        m_bHasData = FALSE;
    } else {
        HWND dialog = m_hWnd;
        m_pStatistics->SetDates(m_tmStart, m_tmToday, m_tmEnd);
        // A handle still held when the run starts (the query came by keyboard
        // or a posted click) is let go: its moves while the run pumps would
        // change the range of the lists being rebuilt.
        m_bDragLeft = m_bDragRight = m_bButtonDown = FALSE;
        EnableQueryControls(FALSE);
        m_queryProgress.Attach(dialog);
        m_bQueryRunning = true;
        m_pStatistics->Generate(kRequestBlockList, GetModuleState().dataFunc, &m_queryProgress);
        m_bQueryRunning = false;
        EnableQueryControls(TRUE);
        m_nFirstBar = 0;
        m_nBlockBars = m_nBlockTotal = m_pStatistics->BlockCount();
        m_bHasData = TRUE;
    }
    m_bDrillDown = FALSE;
    // The selected block may be a record of an earlier run, about to be freed.
    m_pSelBlock = nullptr;
    m_arrBlockBars.clear();
    m_arrStockBars.clear();
    if (m_pBlockGrid) m_pBlockGrid->DeleteNonFixedRows();
    if (m_pStockGrid) m_pStockGrid->DeleteNonFixedRows();
    m_pStatistics->ReleaseSuperseded();
    InvalidateDisplay();
    // A quit message the run's pump removed goes back to the host's loop.
    m_queryProgress.RepostQuit();
    // The host let go of the window during the run; nothing here is used
    // after this.
    if (m_bDeleteAfterQuery) delete this;
}

void CFundFlowDlg::Destroy(CFundFlowDlg* dialog) {
    if (!dialog) return;
    dialog->DestroyWindow();
    if (dialog->m_bQueryRunning) {
        dialog->m_bDeleteAfterQuery = true;
        return;
    }
    delete dialog;
}
