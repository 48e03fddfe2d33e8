// Heads and rows of the two grids: the portable row code computes every cell,
// this file only hands them to the grid library.
#include "dialog/fund_flow_dlg.h"
#include "listview/grid_heads.h"
#include "listview/grid_push.h"
#include "listview/grid_rows.h"
#include "module/module_state.h"

namespace {
// The statistic chosen in combo 7006, -1 when nothing is chosen.
int SelectedIndicator(HWND combo) {
    return combo ? static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)) : -1;
}
}  // namespace

BOOL CFundFlowDlg::BuildBlockGridHeads() {
    PushGridHeads(m_pBlockGrid,
                  BuildGridHeads(ListGrid::Block, SelectedIndicator(m_comboIndicator)));
    return TRUE;
}

BOOL CFundFlowDlg::BuildStockGridHeads() {
    PushGridHeads(m_pStockGrid,
                  BuildGridHeads(ListGrid::Stock, SelectedIndicator(m_comboIndicator)));
    return TRUE;
}

void CFundFlowDlg::OnSelChangeIndicator() {
    BuildBlockGridHeads();
    BuildStockGridHeads();
    InvalidateRect(m_hWnd, &m_rcDisplay, TRUE);
}

void CFundFlowDlg::FillBlockGrid() {
    // While a query runs the statistics are being rebuilt: the rows stay as
    // they were until the run ends.
    if (!m_pBlockGrid || !m_pStatistics || !m_bEnabled) return;
    HWND grid = m_pBlockGrid->GetSafeHwnd();
    InvalidateRect(grid, nullptr, FALSE);
    m_pBlockGrid->DeleteNonFixedRows();
    const std::vector<GridRow> rows =
        BuildBlockGridRows(m_pStatistics->m_arrBlocks, m_pStatistics->m_arrStocks.size(),
                           SelectedIndicator(m_comboIndicator), GetModuleState().colors);
    GridCellPusher pusher(*m_pBlockGrid);
    for (const GridRow& row : rows) pusher.PushRow(row);
    m_pBlockGrid->SelectRows(m_nBlockRow + 1);
    m_pBlockGrid->SetFocus();
}

void CFundFlowDlg::FillStockGrid() {
    if (!m_pStockGrid || !m_bEnabled) return;
    m_pStockGrid->DeleteNonFixedRows();
    InvalidateRect(m_pStockGrid->GetSafeHwnd(), nullptr, FALSE);
    if (!m_pSelBlock) return;
    const std::vector<StockFlowItem*>& stocks = m_pSelBlock->arrStocks;
    for (size_t i = 0; i < stocks.size(); ++i) {
        if (stocks[i]) AddStockRow(static_cast<int>(i), *stocks[i]);
    }
}

void CFundFlowDlg::AddStockRow(int row, const StockFlowItem& stock) {
    if (!m_pStockGrid) return;
    // A fresh record for each stock row, starting from an empty text.
    GridCellPusher pusher(*m_pStockGrid);
    pusher.PushRow(
        BuildStockRow(stock, row, SelectedIndicator(m_comboIndicator), GetModuleState().colors));
}
