// Double-clicks on the grids: a block row opens that block's stocks, a stock
// row asks the host to open the stock.
#include <cstring>

#include "dialog/fund_flow_dlg.h"
#include "module/grid_library.h"
#include "module/module_state.h"

namespace {
const char kTotalsRowName[] = "全部股票";

int NotifiedRow(const NMHDR* header) {
    return header ? reinterpret_cast<const GridNotify*>(header)->nRow : 0;
}
}  // namespace

void CFundFlowDlg::OnDblClickBlockGrid(NMHDR* pNotifyStruct, LRESULT* pResult) {
    if (pResult) *pResult = 0;
    const int row = NotifiedRow(pNotifyStruct);
    if (row <= 0 || !m_bHasData || !m_bEnabled || !m_pBlockGrid || !m_pStatistics) return;
    m_nBlockRow = row - 1;
    const std::string name = m_pBlockGrid->GetListData(1, row - 1);
    if (name == kTotalsRowName) return;
    BlockFlowItem* block = m_pStatistics->FindBlock(name);
    if (!block) return;  // only a row that no longer matches the statistics
    m_strBlock = name;
    m_pSelBlock = block;
    m_nStockTotal = m_nStockBars = block->nStockCount;
    m_nFirstBar = 0;
    m_bDrillDown = TRUE;
    InvalidateRect(m_hWnd, &m_rcDisplay, TRUE);
}

int CFundFlowDlg::FindStockInView(const std::string& name) const {
    if (!m_pSelBlock) return m_nStockBars;
    const auto& stocks = m_pSelBlock->arrStocks;
    for (int k = 0; k < m_nStockBars; ++k) {
        const size_t index = static_cast<size_t>(m_nFirstBar) + static_cast<size_t>(k);
        if (m_nFirstBar < 0 || index >= stocks.size()) break;
        const StockFlowItem* stock = stocks[index];
        if (stock && name == stock->szName) return k;
    }
    return m_nStockBars;
}

void CFundFlowDlg::OnDblClickStockGrid(NMHDR* pNotifyStruct, LRESULT* pResult) {
    if (pResult) *pResult = 0;
    const int row = NotifiedRow(pNotifyStruct);
    if (row <= 0 || !m_bHasData || !m_bEnabled || !m_pStockGrid || !m_pSelBlock) return;
    const std::string name = m_pStockGrid->GetListData(1, row - 1);
    const int k = FindStockInView(name);
    const size_t index = static_cast<size_t>(m_nFirstBar) + static_cast<size_t>(k);
    // A name outside the chart's narrowed range has no stock to open.
    if (k >= m_nStockBars || index >= m_pSelBlock->arrStocks.size()) return;
    const StockFlowItem* stock = m_pSelBlock->arrStocks[index];
    HostJumpFunc jump = GetModuleState().jumpFunc;
    if (!stock || !jump) return;
    char code[8] = {};
    std::memcpy(code, stock->szCode, sizeof(stock->szCode));
    code[sizeof(stock->szCode) - 1] = '\0';
    jump(code, stock->nMarket, 0, -1, 12, 0, 0);
}
