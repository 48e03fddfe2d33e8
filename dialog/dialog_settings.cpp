// The window's remembered choices: read from the per-user settings file and
// applied while the window is made, written back whenever a message changed
// one of them (period, custom dates, statistic, display, placement; the
// message map's rows say which) and when the window goes. A file that is missing, unreadable or
// damaged gives the defaults where it fails and is rewritten clean at once; a failed write is
// reported and the window carries on.
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>

#include <algorithm>

#include "dialog/fund_flow_dialog.h"
#include "dialog/resource.h"
#include "engine/period.h"
#include "engine/screen_fit.h"
#include "listview/column_widths.h"
#include "listview/grid_heads.h"
#include "win/error_report.h"
#include "win/replace_file.h"
#include "win/settings_location.h"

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

// A window placement's normal rectangle is in workspace coordinates: those
// of the primary monitor's work area. The file keeps screen coordinates, so
// that a placement reads the same whatever the taskbar's place.
POINT WorkspaceOrigin() {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (!primary || !GetMonitorInfoW(primary, &info)) return POINT{0, 0};
    return POINT{info.rcWork.left - info.rcMonitor.left, info.rcWork.top - info.rcMonitor.top};
}

bool WithinFileLimits(const RECT& r) {
    for (LONG v : {r.left, r.top, r.right, r.bottom})
        if (v < -kSettingsMaxCoordinate || v > kSettingsMaxCoordinate) return false;
    return r.right > r.left && r.bottom > r.top;
}

// A rectangle on no monitor is moved, shrunk where larger, into the work
// area of the nearest one.
RECT OnScreen(const RECT& wanted) {
    if (MonitorFromRect(&wanted, MONITOR_DEFAULTTONULL)) return wanted;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    HMONITOR nearest = MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST);
    if (!nearest || !GetMonitorInfoW(nearest, &info)) return wanted;
    const ScreenRect fitted = FitIntoArea(
        ScreenRect{wanted.left, wanted.top, wanted.right, wanted.bottom},
        ScreenRect{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom});
    return RECT{fitted.left, fitted.top, fitted.right, fitted.bottom};
}

}  // namespace

void FundFlowDialog::LoadSettings() {
    if (m_settingsFile.empty()) return;
    std::string bytes;
    std::wstring error;
    const SettingsRead read =
        ReadSettingsBytes(m_settingsFile, kSettingsFileMaxBytes, bytes, error);
    if (read == SettingsRead::Failed || read == SettingsRead::TooLarge)
        ReportError(L"LoadSettings", error.c_str());
    m_settings = read == SettingsRead::Read ? ParseWindowSettings(bytes) : WindowSettings{};
    m_settingsWritten = read == SettingsRead::Read ? bytes : std::string();
    // Anything but the clean form of what was read (a missing file, damage,
    // unknown keys) is replaced now, so the file always reads back as used.
    WriteSettings(m_settings);
}

// Between filling the combos and the first use of their choices.
void FundFlowDialog::ApplySettings() {
    LoadSettings();
    if (m_settingsFile.empty()) return;
    SendMessageW(m_periodCombo, CB_SETCURSEL, static_cast<WPARAM>(m_settings.period), 0);
    SendMessageW(m_indicatorCombo, CB_SETCURSEL, static_cast<WPARAM>(m_settings.indicator), 0);
    m_view.SetStatistic(m_settings.indicator);
    // The reader keeps the mode within the three displays.
    m_view.SetDisplay(static_cast<DisplayMode>(m_settings.displayMode));
    if (m_settings.period == kPeriodCustom) {
        // The period's own handler leaves the pickers as they are for the
        // custom range, so the kept dates stand; a range without them starts
        // on the opening date, as the first period would.
        SetPickerYmd(m_startPicker, m_settings.customStart ? m_settings.customStart : m_today);
        SetPickerYmd(m_endPicker, m_settings.customEnd ? m_settings.customEnd : m_today);
    }
    ApplyGridSettings();
}

// Last in the window's initialisation, when moving it no longer meets a
// half-made window.
void FundFlowDialog::ApplyPlacement() {
    if (m_settingsFile.empty()) return;
    if (m_settings.placement.set) {
        const PlacementSettings& p = m_settings.placement;
        // Never smaller than the window's minimum, which the system would
        // enforce only after the rectangle was brought on screen.
        MINMAXINFO limits{};
        m_toolbar.ApplyMinimum(m_hWnd, limits);
        RECT kept{p.left, p.top, p.right, p.bottom};
        kept.right = std::max(kept.right, kept.left + limits.ptMinTrackSize.x);
        kept.bottom = std::max(kept.bottom, kept.top + limits.ptMinTrackSize.y);
        RECT rect = OnScreen(kept);
        const POINT origin = WorkspaceOrigin();
        OffsetRect(&rect, -origin.x, -origin.y);
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        placement.rcNormalPosition = rect;
        // Hidden until the host shows it; a maximised window is shown so,
        // since the host's show follows at once.
        placement.showCmd = p.maximised               ? SW_SHOWMAXIMIZED
                            : IsWindowVisible(m_hWnd) ? SW_SHOWNORMAL
                                                      : SW_HIDE;
        if (!SetWindowPlacement(m_hWnd, &placement))
            ReportError(L"ApplyPlacement", L"the kept placement could not be set");
        m_wasMaximised = p.maximised;
    }
    m_settingsApplied = true;
    // A placement brought back on screen is kept as it now is.
    SaveSettings();
}

// A size that maximises or restores the window changes its remembered
// placement; a drag's many sizes end in WM_EXITSIZEMOVE, which the message
// map stores.
void FundFlowDialog::NoteSizeChange(UINT type) {
    if (type == SIZE_MAXIMIZED || (type == SIZE_RESTORED && m_wasMaximised)) {
        m_wasMaximised = type == SIZE_MAXIMIZED;
        SaveSettings();
    }
}

void FundFlowDialog::SaveSettings() {
    if (!m_settingsApplied || m_settingsFile.empty()) return;
    WriteSettings(CollectSettings());
}

// What the controls and the window show now; a value they cannot give keeps
// the one read or written last.
WindowSettings FundFlowDialog::CollectSettings() const {
    WindowSettings s = m_settings;
    const int period = SelectedPeriod();
    if (period >= 0 && period < kPeriodCount) s.period = period;
    const int indicator = SelectedIndicator();
    if (indicator >= 0 && indicator <= 3) s.indicator = indicator;
    DisplayMode mode = DisplayMode::Chart;
    if (ReadDisplayMode(mode)) s.displayMode = static_cast<int>(mode);
    if (s.period == kPeriodCustom) {
        const int start = PickerYmd(m_startPicker);
        const int end = PickerYmd(m_endPicker);
        if (IsSettingsDate(start)) s.customStart = start;
        if (IsSettingsDate(end)) s.customEnd = end;
    }
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (GetWindowPlacement(m_hWnd, &placement)) {
        RECT rect = placement.rcNormalPosition;
        const POINT origin = WorkspaceOrigin();
        OffsetRect(&rect, origin.x, origin.y);
        if (WithinFileLimits(rect)) {
            s.placement.set = true;
            s.placement.left = rect.left;
            s.placement.top = rect.top;
            s.placement.right = rect.right;
            s.placement.bottom = rect.bottom;
            s.placement.maximised = placement.showCmd == SW_SHOWMAXIMIZED ||
                                    (placement.showCmd == SW_SHOWMINIMIZED &&
                                     (placement.flags & WPF_RESTORETOMAXIMIZED) != 0) ||
                                    IsZoomed(m_hWnd);
        }
    }
    CollectGridSettings(s);
    return s;
}

void FundFlowDialog::WriteSettings(const WindowSettings& settings) {
    m_settings = settings;
    const std::string text = SerializeWindowSettings(settings);
    if (text == m_settingsWritten) return;
    std::wstring error;
    if (!MakeSettingsFolder(m_settingsFile, error) ||
        !WriteFileReplacing(m_settingsFile, text, error)) {
        // The choices stay in the window; the next change tries again.
        ReportError(L"WriteSettings", error.c_str());
        return;
    }
    m_settingsWritten = text;
}

// The grids' sorts, between the view state and the file. A column the grid
// cannot sort by (the row numbers, or past its last column) reads as the
// statistic's order.
void FundFlowDialog::ApplyGridSettings() {
    const auto sortOf = [](ListGrid grid, const GridSettings& kept) {
        GridSort sort;
        if (IsSortableColumn(grid, kept.sortColumn)) {
            sort.column = kept.sortColumn;
            sort.ascending = kept.sortAscending;
        }
        return sort;
    };
    m_view.SetSort(ViewLevel::Blocks, sortOf(ListGrid::Block, m_settings.blockGrid));
    m_view.SetSort(ViewLevel::Stocks, sortOf(ListGrid::Stock, m_settings.stockGrid));
    // Widths the user chose: the base the grids share a wider display over
    // (a list of another length than the grid's columns is not taken).
    if (!m_settings.blockGrid.columnWidths.empty())
        m_grids.SetBaseColumnWidths(ViewLevel::Blocks, m_settings.blockGrid.columnWidths);
    if (!m_settings.stockGrid.columnWidths.empty())
        m_grids.SetBaseColumnWidths(ViewLevel::Stocks, m_settings.stockGrid.columnWidths);
}

void FundFlowDialog::CollectGridSettings(WindowSettings& settings) const {
    const auto keep = [](const GridSort& sort, GridSettings& kept) {
        const bool storable = sort.column >= 0 && sort.column < kSettingsMaxColumns;
        kept.sortColumn = storable ? sort.column : -1;
        kept.sortAscending = storable && sort.ascending;
    };
    keep(m_view.Sort(ViewLevel::Blocks), settings.blockGrid);
    keep(m_view.Sort(ViewLevel::Stocks), settings.stockGrid);
    // The widths as the columns show them, a dragged one included; a grid
    // without columns keeps what was read.
    const auto widths = [this](ViewLevel level, GridSettings& kept) {
        std::vector<int> shown = m_grids.ColumnWidths(level);
        if (!shown.empty() && static_cast<int>(shown.size()) <= kSettingsMaxColumns)
            kept.columnWidths = ClampColumnWidths(std::move(shown));
    };
    widths(ViewLevel::Blocks, settings.blockGrid);
    widths(ViewLevel::Stocks, settings.stockGrid);
}
