// The list branch of the paint handler: the grid of the level shown is moved
// over the display area and shown, the other hidden; the rows come from the
// fills.
#include "dialog/fund_flow_dlg.h"
#include "dialog/resource.h"
#include "listview/grid_colors.h"
#include "module/module_state.h"

namespace {
// The frame's rectangle in its parent's client coordinates.
RECT FrameRect(HWND frame) {
    RECT rc{};
    GetWindowRect(frame, &rc);
    MapWindowPoints(HWND_DESKTOP, GetParent(frame), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// Every paint places the frame; a frame already in place and shown is left
// as it is, since a move or a show is a round trip through the window system.
void PlaceFrame(GridCustomScrollFrame* show, GridCustomScrollFrame* hide, const RECT& display) {
    if (hide && IsWindowVisible(hide->GetSafeHwnd())) ShowWindow(hide->GetSafeHwnd(), SW_HIDE);
    HWND frame = show->GetSafeHwnd();
    const RECT placed = FrameRect(frame);
    if (!EqualRect(&placed, &display)) {
        MoveWindow(frame, display.left, display.top, display.right - display.left,
                   display.bottom - display.top, TRUE);
    }
    if (!IsWindowVisible(frame)) ShowWindow(frame, SW_SHOW);
    const uint32_t back = GetModuleState().colors[BackColor];
    if (!IsDarkColor(back)) show->SetFrameLightBkColor(back);
}
}  // namespace

void CFundFlowDlg::PaintListDisplay(GridCustomScrollFrame* pBlockFrame,
                                    GridCustomScrollFrame* pStockFrame) {
    if (m_bDrillDown) {
        ShowWindow(m_btnBack, SW_SHOW);
        if (!pStockFrame) return;
        PlaceFrame(pStockFrame, pBlockFrame, m_rcDisplay);
        if (m_bHasData) FillStockGrid();
        if (m_pStockGrid) InvalidateRect(m_pStockGrid->GetSafeHwnd(), nullptr, FALSE);
    } else {
        ShowWindow(m_btnBack, SW_HIDE);
        if (!pBlockFrame) return;
        PlaceFrame(pBlockFrame, pStockFrame, m_rcDisplay);
        if (m_bHasData) FillBlockGrid();
        if (m_pBlockGrid) InvalidateRect(m_pBlockGrid->GetSafeHwnd(), nullptr, FALSE);
    }
}
