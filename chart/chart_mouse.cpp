// Mouse handlers of the chart: the range-bar handle drags, hover tracking
// with one repaint per change of bar, and the double-clicks that enter a
// block or open a stock in the host. Input is taken only while no run is in
// progress (m_bEnabled); a hit on a bar ends without the default processing.
#include <cstring>

#include "chart/bar_names.h"
#include "chart/chart_gdi.h"
#include "chart/chart_hover.h"
#include "chart/chart_level.h"
#include "chart/range_bar.h"
#include "chart/range_rules.h"
#include "dialog/fund_flow_dlg.h"
#include "module/module_state.h"

namespace {

// Each coordinate keeps its low 16 bits, as in a mouse message: x = -1 becomes 0xFFFF and reads
// back as -1 when taken as signed.
LPARAM PointParam(POINT point) { return MAKELPARAM(point.x, point.y); }

// An empty slot becomes a default Rect instead of being skipped, so entry k here is still bar k in
// view.
std::vector<chart::Rect> BarRects(const BarRectArray& bars) {
    std::vector<chart::Rect> rects;
    rects.reserve(bars.size());
    for (const auto& bar : bars) rects.push_back(bar ? chart::FromRECT(*bar) : chart::Rect{});
    return rects;
}

// The jump of a stock double-click: code, market, then 0, -1, 12, 0, 0.
constexpr int kJumpArgs[5] = {0, -1, 12, 0, 0};

}  // namespace

void CFundFlowDlg::OnLButtonDown(UINT nFlags, POINT point) {
    if (m_bEnabled) {
        m_bButtonDown = TRUE;
        const chart::Point p = chart::FromPOINT(point);
        // The two areas are tested separately, so a press inside both sets both flags; OnMouseMove
        // then moves the left handle.
        if (chart::Contains(chart::LeftHandleHitArea(chart::FromRECT(m_rcLeftHandle)), p))
            m_bDragLeft = TRUE;
        if (chart::Contains(chart::RightHandleHitArea(chart::FromRECT(m_rcRightHandle)), p))
            m_bDragRight = TRUE;
    }
    DefaultProc(WM_LBUTTONDOWN, nFlags, PointParam(point));
}

void CFundFlowDlg::OnLButtonUp(UINT nFlags, POINT point) {
    // Cleared whether or not input is enabled, so a drag ends with the release even when a run
    // starts in between.
    m_bButtonDown = FALSE;
    m_bDragRight = FALSE;
    m_bDragLeft = FALSE;
    DefaultProc(WM_LBUTTONUP, nFlags, PointParam(point));
}

void CFundFlowDlg::OnMouseMove(UINT nFlags, POINT point) {
    m_ptMouse = point;
    const chart::Point p = chart::FromPOINT(point);
    const chart::Rect dragZone = chart::DragZone(chart::FromRECT(m_rcDisplay));
    // Leaving the drag zone ends the drag as a release would. m_bButtonDown goes too, since hover
    // tracking waits for it, and coming back does not resume the drag.
    if (m_bDragLeft && !chart::Contains(dragZone, p)) {
        m_bDragLeft = FALSE;
        m_bButtonDown = FALSE;
    }
    if (m_bDragRight && !chart::Contains(dragZone, p)) {
        m_bDragRight = FALSE;
        m_bButtonDown = FALSE;
    }

    // A reference, so the drag below writes the new bar count into the member of the level shown;
    // m_nFirstBar is shared by both levels.
    int& count = m_bDrillDown ? m_nStockBars : m_nBlockBars;
    const int total = m_bDrillDown ? m_nStockTotal : m_nBlockTotal;
    if (m_bDragLeft || m_bDragRight) {
        const chart::DragHandle handle =
            m_bDragLeft ? chart::DragHandle::Left : chart::DragHandle::Right;
        const int handleX = m_bDragLeft ? m_rcLeftHandle.left : m_rcRightHandle.left;
        const chart::ChartRange range =
            chart::DragStep(chart::ChartRange{m_nFirstBar, count, total}, handle, handleX,
                            m_dBarPitch, m_nChartWidth, point.x);
        m_nFirstBar = range.first;
        count = range.count;
        InvalidateRect(m_hWnd, &m_rcDisplay, TRUE);
    }

    if (m_bEnabled && !m_bButtonDown && PtInRect(&m_rcDisplay, point) && m_nDisplayMode == 1) {
        // The hover index is kept per level, m_rcHoverBar is shared; both are written back for the
        // next move to compare with.
        int& hover = m_bDrillDown ? m_nHoverStock : m_nHoverBlock;
        const chart::HoverUpdate update =
            chart::TrackHover(chart::HoverState{hover, chart::FromRECT(m_rcHoverBar)},
                              BarRects(m_bDrillDown ? m_arrStockBars : m_arrBlockBars), count, p);
        hover = update.state.index;
        m_rcHoverBar = chart::ToRECT(update.state.bar);
        if (update.repaint) InvalidateRect(m_hWnd, &m_rcDisplay, TRUE);
    }
    DefaultProc(WM_MOUSEMOVE, nFlags, PointParam(point));
}

void CFundFlowDlg::OnLButtonDblClk(UINT nFlags, POINT point) {
    if (m_bEnabled && m_pStatistics) {
        const chart::Point p = chart::FromPOINT(point);
        const chart::LevelList list = chart::ShownList(*this);
        if (!m_bDrillDown) {
            // HitBar gives a position in view: with m_nFirstBar at 20, bar 3 is list entry 23. A
            // negative k is a miss.
            const int k = chart::HitBar(BarRects(m_arrBlockBars), m_nBlockBars, p);
            const BlockFlowItem* block = k >= 0 ? list.Block(m_nFirstBar + k) : nullptr;
            if (block) {
                m_bDrillDown = TRUE;
                // The name is stored first because FindBlock takes it here and the painter later
                // passes it to SortBlockStocks. When no block is found, both stock counts become
                // 0.
                m_strBlock = chart::NameOfField(block->szName, sizeof block->szName);
                m_pSelBlock = m_pStatistics->FindBlock(m_strBlock);
                m_nStockTotal = m_nStockBars = m_pSelBlock ? m_pSelBlock->nStockCount : 0;
                // A position in the block list means nothing among the stocks, so the new level
                // starts at its first entry.
                m_nFirstBar = 0;
                InvalidateRect(m_hWnd, &m_rcDisplay, TRUE);
                return;
            }
        } else {
            const int k = chart::HitBar(BarRects(m_arrStockBars), m_nStockBars, p);
            const StockFlowItem* stock = k >= 0 ? list.Stock(m_nFirstBar + k) : nullptr;
            if (stock) {
                // Without a registered jump function the hit does nothing.
                if (const HostJumpFunc jump = GetModuleState().jumpFunc) {
                    // The field is copied at full width and its last byte overwritten with the
                    // terminator, so the host gets a terminated string even from a full field.
                    // szCode must not be wider than these 8 bytes.
                    char code[8] = {};
                    std::memcpy(code, stock->szCode, sizeof stock->szCode);
                    code[sizeof stock->szCode - 1] = '\0';
                    jump(code, stock->nMarket, kJumpArgs[0], kJumpArgs[1], kJumpArgs[2],
                         kJumpArgs[3], kJumpArgs[4]);
                }
                return;
            }
        }
    }
    DefaultProc(WM_LBUTTONDBLCLK, nFlags, PointParam(point));
}
