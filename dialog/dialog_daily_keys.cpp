// The 逐日 display's keys, wheel and range-bar double-click: the days move by
// the same rules as the ranking chart's items (engine/item_range.h), the
// highlighted day is the hovered one with its tip. Also Ctrl+Space on the
// ranking chart's highlighted block, which picks it for the comparison.
#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "chart/bar_names.h"
#include "chart/range_rules.h"
#include "dialog/fund_flow_dialog.h"

void FundFlowDialog::OnDailyChartKey(UINT key) {
    if (!m_hasResults) return;
    DailyView& daily = m_view.EditDaily();
    const HighlightedRange view = daily.Highlighted();
    const int count = view.range.count;
    const int width = m_dailyChart.PlotWidth();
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
            moved = ZoomedAroundHighlight(view, chart::ZoomedCount(width, count, 1));
            break;
        case VK_OEM_MINUS:
        case VK_SUBTRACT:
            moved = ZoomedAroundHighlight(view, chart::ZoomedCount(width, count, -1));
            break;
        default:
            return;
    }
    daily.Apply(moved);
    ShowDailyHighlight();
}

void FundFlowDialog::ShowDailyHighlight() {
    // Laid out for the new days first: the tip's place is the new slot's.
    Update();
    if (m_view.Daily().Hover() >= 0) m_pointer = m_dailyChart.ShowHighlight(m_view.Daily());
    InvalidateDisplay();
}

void FundFlowDialog::OnDailyWheel(int delta, POINT p) {
    DailyView& daily = m_view.EditDaily();
    const ItemRange range = daily.Range();
    if (range.total <= 0) return;
    // Around the day under the pointer, or the middle of the view.
    const int k = m_dailyChart.HitDay(p);
    const int day = k >= 0 ? range.first + k : range.first + range.count / 2;
    // One step per notch; a finer wheel's part notch still counts as one.
    const int notches = std::max(1, std::abs(delta) / WHEEL_DELTA);
    const int count =
        chart::ZoomedCount(m_dailyChart.PlotWidth(), range.count, delta > 0 ? notches : -notches);
    daily.Apply(ZoomedKeepingHighlight(daily.Highlighted(), day, count));
    if (daily.Range() == range) return;
    // The day under the pointer is hovered anew once the days are laid out.
    m_dailyChart.LeaveHover(daily);
    Update();
    m_pointer = p;
    m_dailyChart.TrackHover(daily, p);
    InvalidateDisplay();
}

bool FundFlowDialog::OnDailyDoubleClick(POINT p) {
    // On the range bar: every day in view.
    if (!m_hasResults || !m_dailyChart.OnRangeBar(p)) return false;
    DailyView& daily = m_view.EditDaily();
    const ItemRange before = daily.Range();
    daily.Apply(AllKeepingHighlight(daily.Highlighted()));
    if (daily.Range() != before) Refresh();
    return true;
}

bool FundFlowDialog::ToggleComparedHighlight() {
    if (!m_statistics || m_view.AtStocks()) return false;
    const BlockFlowItem* block = ShownList().Block(m_view.HighlightedItem());
    return block && ToggleComparedName(chart::NameOfField(block->szName, sizeof block->szName));
}

void FundFlowDialog::ToggleComparedSelectedRow() {
    if (!m_grids.HasGrid(ViewLevel::Blocks) || !m_hasResults) return;
    // Data row 0 is the totals row, which names no block.
    const int row = m_grids.SelectedDataRow(ViewLevel::Blocks);
    if (row < 0 || !ToggleComparedRow(row)) return;
    // The redraw selects the remembered row: the one the key was pressed on.
    const std::string name = m_grids.NameInRow(ViewLevel::Blocks, row);
    m_view.RememberBlockRow(row, m_statistics->FindBlock(name));
    Refresh();
}
