// Heads and rows of the two grids.
// TODO(list): the heads and rows are computed by the portable row code and
// copied into the grids here; until it lands the grids keep only what
// OnCreate made, and the fills leave the rows empty.
#include "dialog/fund_flow_dlg.h"

BOOL CFundFlowDlg::BuildBlockGridHeads() { return TRUE; }

BOOL CFundFlowDlg::BuildStockGridHeads() { return TRUE; }

void CFundFlowDlg::OnSelChangeIndicator() {
    BuildBlockGridHeads();
    BuildStockGridHeads();
    InvalidateRect(m_hWnd, &m_rcDisplay, TRUE);
}

void CFundFlowDlg::FillBlockGrid() {}

void CFundFlowDlg::FillStockGrid() {}

void CFundFlowDlg::AddStockRow(int, const StockFlowItem&) {}
