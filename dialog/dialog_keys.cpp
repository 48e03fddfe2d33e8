// The keyboard of the fund-flow window. The host's loop hands every key to
// the dialog manager first, so Enter arrives as IDOK and Esc as IDCANCEL;
// Enter is decided here by the focused window. The chart is drawn on the
// dialog's own client area: a click on it gives the dialog window itself the
// focus, and the chart's keys then come to the dialog as WM_KEYDOWN. F5, and
// Backspace from the controls that edit no text, reach the dialog from its
// controls through a small subclass of each (ControlKeyForwarder): the radio
// a display switch leaves the focus on must not swallow Backspace.
#include <windows.h>
// The common controls need the base types first.
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

#include "chart/range_rules.h"
#include "dialog/control_key_forwarder.h"
#include "dialog/fund_flow_dialog.h"
#include "dialog/resource.h"
#include "engine/period.h"

namespace {

bool IsPushButton(HWND window) {
    wchar_t cls[16] = {};
    if (!GetClassNameW(window, cls, 16) || lstrcmpiW(cls, L"Button") != 0) return false;
    const LONG_PTR type = GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// A date picker's field takes Backspace as its own, for the digits typed.
bool EditsText(HWND window) {
    wchar_t cls[32] = {};
    if (!GetClassNameW(window, cls, 32)) return false;
    return lstrcmpiW(cls, DATETIMEPICK_CLASSW) == 0 || lstrcmpiW(cls, L"Edit") == 0;
}

// Runs `query` (which may end with the dialog object deleted, when the host
// let go of the window during the run) and gives the focus back to the
// control that had it: the run disables the query controls, and a disabled
// control loses the focus, so the next key would reach no one.
template <typename Query>
void KeepingFocus(HWND dialog, Query query) {
    HWND focus = GetFocus();
    query();
    if (!IsWindow(dialog) || !focus || !IsWindow(focus) || GetFocus() == focus) return;
    if ((focus == dialog || IsChild(dialog, focus)) && IsWindowEnabled(focus) &&
        IsWindowVisible(focus))
        SetFocus(focus);
}

SYSTEMTIME PickerDate(HWND picker) {
    SYSTEMTIME st{};
    SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    return st;
}

}  // namespace

void FundFlowDialog::ForwardControlKeys() {
    // Every child of the dialog: the controls of the template and the grid
    // frames (the grids inside them forward their keys through the panel).
    m_keyForwarders.clear();
    for (HWND child = GetWindow(m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        try {
            auto forwarder = std::make_unique<ControlKeyForwarder>();
            if (forwarder->Attach(child, m_hWnd, !EditsText(child))) {
                m_keyForwarders.push_back(std::move(forwarder));
            } else {
                OutputDebugStringW(L"quillmark: F5 not forwarded from a control\n");
            }
        } catch (const std::bad_alloc&) {
            OutputDebugStringW(L"quillmark: F5 not forwarded from the controls: out of memory\n");
            return;
        }
    }
}

bool FundFlowDialog::ChartFocused() const { return m_hWnd && GetFocus() == m_hWnd; }

LRESULT FundFlowDialog::OnGetDlgCode() {
    // With the chart focused the arrows move its highlight instead of the
    // focus; Tab, Enter and Esc stay the dialog manager's.
    return DLGC_WANTARROWS;
}

ShownChart FundFlowDialog::ChartShown() {
    if (m_view.Display() == DisplayMode::Chart) return ShownChart(m_chart, m_view);
    if (m_view.Display() == DisplayMode::Daily) return ShownChart(m_dailyChart, m_view.EditDaily());
    return ShownChart();
}

LRESULT FundFlowDialog::OnSetFocus(HWND previous) {
    // The dialog manager would hand the focus on to a control; the chart
    // keeps it while it is shown. In list display the grids stand there.
    const ShownChart shown = ChartShown();
    if (!shown) return DefaultProc(WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    shown.Chart().SetFocusCue(true);
    InvalidateDisplay();
    return 0;
}

void FundFlowDialog::OnKillFocus() {
    if (!m_chart.FocusCue() && !m_dailyChart.FocusCue()) return;
    m_chart.SetFocusCue(false);
    m_dailyChart.SetFocusCue(false);
    InvalidateDisplay();
}

void FundFlowDialog::OnKeyDown(UINT key) {
    if (key == VK_F5) {
        OnRefreshKey();
        return;
    }
    // From the chart or a control that forwards it.
    if (key == VK_BACK) {
        OnBackKey();
        return;
    }
    if (!ChartFocused()) return;
    if (key == VK_RETURN) {
        // Without the dialog manager (it turns Enter into IDOK).
        OnEnterKey();
    } else {
        OnChartKey(key);
    }
}

LRESULT FundFlowDialog::OnKeyUp(WPARAM key, LPARAM flags) {
    if (key != VK_APPS || !ChartFocused() || !ChartDrawsDisplay())
        return DefaultProc(WM_KEYUP, key, flags);
    if (m_acceptsInput) OnContextMenu(m_hWnd, POINT{-1, -1});
    return 0;
}

void FundFlowDialog::OnChartKey(UINT key) {
    ShownChart shown = ChartShown();
    if (!shown || !m_hasResults) return;
    // Ctrl+Space picks the ranking chart's highlighted block for the
    // comparison; a plain Space does nothing, as before.
    if (key == VK_SPACE) {
        if (m_view.Display() == DisplayMode::Chart && GetKeyState(VK_CONTROL) < 0 &&
            ToggleComparedHighlight())
            Refresh();
        return;
    }
    // Items and days move by the same rules; a narrowing stops once every
    // one has the widest slot.
    const HighlightedRange view = shown.Highlighted();
    const int width = shown.Chart().PlotWidth();
    HighlightedRange moved;
    switch (key) {
        case VK_LEFT:
            moved = HighlightMoved(view, -1);
            break;
        case VK_RIGHT:
            moved = HighlightMoved(view, 1);
            break;
        case VK_HOME:
            moved = HighlightedFirst(view);
            break;
        case VK_END:
            moved = HighlightedLast(view);
            break;
        case VK_PRIOR:
            moved = PagedKeepingPlace(view, -1);
            break;
        case VK_NEXT:
            moved = PagedKeepingPlace(view, 1);
            break;
        case VK_OEM_PLUS:
        case VK_ADD:
            moved = ZoomedAroundHighlight(view, chart::ZoomedCount(width, view.range.count, 1));
            break;
        case VK_OEM_MINUS:
        case VK_SUBTRACT:
            moved = ZoomedAroundHighlight(view, chart::ZoomedCount(width, view.range.count, -1));
            break;
        default:
            return;
    }
    shown.Apply(moved);
    ShowHighlight();
}

void FundFlowDialog::ShowHighlight() {
    // Laid out for the new range first: the tip's place is the new slot's.
    Update();
    const ShownChart shown = ChartShown();
    if (shown && shown.Hover() >= 0) m_pointer = shown.Chart().ShowHighlight(shown);
    // The highlighted stock's blocks, as for a hovered one.
    if (m_view.Display() == DisplayMode::Chart && m_view.AtStocks())
        ListStockBlocks(ShownList().Stock(m_view.HighlightedItem()));
    InvalidateDisplay();
}

void FundFlowDialog::OnMouseWheel(int delta, POINT screen) {
    ShownChart shown = ChartShown();
    if (!shown || !m_hasResults || delta == 0) return;
    POINT p = screen;
    if (!ScreenToClient(m_hWnd, &p) || !PtInRect(&m_display, p)) return;
    const ItemRange range = shown.Range();
    if (range.total <= 0) return;
    chart::ChartCore& chart = shown.Chart();
    // Around the item or day under the pointer, or the middle of the view.
    const int k = chart.HitSlot(p, range.count);
    const int item = k >= 0 ? range.first + k : range.first + range.count / 2;
    // One step per notch; a finer wheel's part notch still counts as one.
    const int notches = std::max(1, std::abs(delta) / WHEEL_DELTA);
    const int count =
        chart::ZoomedCount(chart.PlotWidth(), range.count, delta > 0 ? notches : -notches);
    shown.Apply(ZoomedKeepingHighlight(shown.Highlighted(), item, count));
    if (shown.Range() == range) return;
    // What is under the pointer is hovered anew once it is laid out.
    chart.LeaveHover(shown);
    Update();
    m_pointer = p;
    chart.TrackHover(shown, p);
    InvalidateDisplay();
}

void FundFlowDialog::OnEnterKey() {
    if (!m_acceptsInput) return;
    HWND focus = GetFocus();
    if (focus == m_hWnd) {
        if (m_view.Display() == DisplayMode::Chart) OpenItem(m_view.HighlightedItem());
        return;
    }
    // Grid rows count the head row: data row r is grid row r + 1, none 0.
    if (m_grids.GridHolds(ViewLevel::Blocks, focus)) {
        ChooseBlockRow(m_grids.SelectedDataRow(ViewLevel::Blocks) + 1);
        return;
    }
    if (m_grids.GridHolds(ViewLevel::Stocks, focus)) {
        ChooseStockRow(m_grids.SelectedDataRow(ViewLevel::Stocks) + 1);
        return;
    }
    if (focus == m_stockBlocks.ListWindow()) {
        EnterListedBlock();
        return;
    }
    if (!IsChild(m_hWnd, focus)) return;
    // A focused push button is clicked ("查询", "返回"); Enter in any other
    // control of the query runs it.
    if (IsPushButton(focus)) {
        KeepingFocus(m_hWnd, [focus] { SendMessageW(focus, BM_CLICK, 0, 0); });
        return;
    }
    KeepingFocus(m_hWnd, [this] { OnQuery(); });
}

void FundFlowDialog::OnBackKey() {
    if (!m_acceptsInput || !m_view.AtStocks()) return;
    OnBack();
}

void FundFlowDialog::RememberQuery() {
    m_lastQuery.period = SelectedPeriod();
    m_lastQuery.start = PickerDate(m_startPicker);
    m_lastQuery.end = PickerDate(m_endPicker);
}

void FundFlowDialog::OnRefreshKey() {
    if (!m_acceptsInput || m_lastQuery.period < 0) return;
    // The controls as they were at the last query, then the query: the
    // window shows what it asked for.
    const LastQuery last = m_lastQuery;
    SendMessageW(m_periodCombo, CB_SETCURSEL, static_cast<WPARAM>(last.period), 0);
    OnSelChangePeriod();
    if (last.period == kPeriodCustom) {
        SYSTEMTIME start = last.start;
        SYSTEMTIME end = last.end;
        SendMessageW(m_startPicker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&start));
        SendMessageW(m_endPicker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&end));
    }
    KeepingFocus(m_hWnd, [this] { OnQuery(); });
}
