// The dialog's side of its remembered choices: the settings store reads and
// writes the file (settings_store.cpp); here the choices go into the
// controls while the window is made, and come out of them whenever a
// message changed one of them (period, custom dates, statistic, display,
// placement, a grid's sort; the message map's rows say which) and when the
// window goes.
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>

#include "dialog/fund_flow_dialog.h"
#include "dialog/grid_settings.h"
#include "dialog/resource.h"
#include "dialog/settings_store.h"
#include "dialog/window_placement.h"
#include "engine/flow_items.h"
#include "engine/period.h"
#include "win/error_report.h"

namespace {

int PickerYmd(HWND picker) {
    SYSTEMTIME st{};
    if (SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID)
        return 0;
    return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

void SetPickerYmd(HWND picker, int ymd) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(ymd / 10000);
    st.wMonth = static_cast<WORD>(ymd / 100 % 100);
    st.wDay = static_cast<WORD>(ymd % 100);
    SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

}  // namespace

void FundFlowDialog::SetSettingsFile(std::wstring path) {
    m_settings = std::make_unique<SettingsStore>(std::move(path));
}

// Between filling the combos and the first use of their choices.
void FundFlowDialog::ApplySettings() {
    if (!m_settings || !m_settings->Remembers()) return;
    m_settings->Load();
    const WindowSettings& kept = m_settings->Read();
    SendMessageW(m_periodCombo, CB_SETCURSEL, static_cast<WPARAM>(kept.period), 0);
    SendMessageW(m_indicatorCombo, CB_SETCURSEL, static_cast<WPARAM>(kept.indicator), 0);
    m_view.SetStatistic(kept.indicator);
    // The reader keeps the mode within the three displays.
    m_view.SetDisplay(static_cast<DisplayMode>(kept.displayMode));
    m_chart.SetSignedBars(kept.signedBars);
    if (kept.period == kPeriodCustom) {
        // The period's own handler leaves the pickers as they are for the
        // custom range, so the kept dates stand; a range without them starts
        // on the opening date, as the first period would.
        SetPickerYmd(m_startPicker, kept.customStart ? kept.customStart : m_today);
        SetPickerYmd(m_endPicker, kept.customEnd ? kept.customEnd : m_today);
    }
    ApplyGridSettings(kept, m_view, m_grids);
}

// Last in the window's initialisation, when moving it no longer meets a
// half-made window.
void FundFlowDialog::ApplyPlacement() {
    if (!m_settings || !m_settings->Remembers()) return;
    const PlacementSettings& p = m_settings->Read().placement;
    if (p.set) {
        MINMAXINFO limits{};
        m_toolbar.ApplyMinimum(m_hWnd, limits);
        if (!PlaceWindow(m_hWnd, p, SIZE{limits.ptMinTrackSize.x, limits.ptMinTrackSize.y}))
            ReportError(L"ApplyPlacement", L"the kept placement could not be set");
        m_settings->NoteMaximised(p.maximised);
    }
    // A placement brought back on screen is kept as it now is.
    m_settings->StartWriting(CollectSettings());
    const std::string notice = m_settings->TakeNotice();
    // A note of the status line: it stays until something else is said.
    if (!notice.empty()) {
        m_status.SetNote(notice);
        ShowStatus();
    }
}

// A size that maximises or restores the window changes its remembered
// placement; a drag's many sizes end in WM_EXITSIZEMOVE, which the message
// map stores.
void FundFlowDialog::NoteSizeChange(UINT type) {
    if (!m_settings || !m_settings->Writing()) return;
    if (type == SIZE_MAXIMIZED || (type == SIZE_RESTORED && m_settings->WasMaximised())) {
        m_settings->NoteMaximised(type == SIZE_MAXIMIZED);
        SaveSettings();
    }
}

void FundFlowDialog::SaveSettings() {
    if (m_settings && m_settings->Writing()) m_settings->Save(CollectSettings());
}

// What the controls and the window show now; a value they cannot give keeps
// the one read or written last.
WindowSettings FundFlowDialog::CollectSettings() const {
    WindowSettings s = m_settings->Last();
    const int period = SelectedPeriod();
    if (period >= 0 && period < kPeriodCount) s.period = period;
    const int indicator = SelectedIndicator();
    if (IsIndicator(indicator)) s.indicator = indicator;
    DisplayMode mode = DisplayMode::Chart;
    if (ReadDisplayMode(mode)) s.displayMode = static_cast<int>(mode);
    s.signedBars = m_chart.SignedBars();
    if (s.period == kPeriodCustom) {
        const int start = PickerYmd(m_startPicker);
        const int end = PickerYmd(m_endPicker);
        if (IsSettingsDate(start)) s.customStart = start;
        if (IsSettingsDate(end)) s.customEnd = end;
    }
    ReadWindowPlacement(m_hWnd, s.placement);
    CollectGridSettings(m_view, m_grids, s);
    return s;
}
