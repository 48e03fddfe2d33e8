// The list branch of the paint handler: the grid of the level shown is moved
// over the display area and shown, the other hidden; the rows come from the
// fills.
#include "dialog/fund_flow_dlg.h"
#include "dialog/resource.h"
#include "listview/grid_colors.h"
#include "module/module_state.h"

namespace {
void PlaceFrame(GridCustomScrollFrame* show, GridCustomScrollFrame* hide, const RECT& display) {
    if (hide) ShowWindow(hide->GetSafeHwnd(), SW_HIDE);
    MoveWindow(show->GetSafeHwnd(), display.left, display.top, display.right - display.left,
               display.bottom - display.top, TRUE);
    ShowWindow(show->GetSafeHwnd(), SW_SHOW);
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
