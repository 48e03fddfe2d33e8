// Double-clicks on the grids: a block row opens that block's stocks, a stock
// row asks the host to open the stock. What a click means is decided by the
// portable click code; this file applies the answer.
#include "dialog/fund_flow_dlg.h"
#include "listview/grid_clicks.h"
#include "module/module_state.h"
#include "vekctrl/grid_library.h"

namespace {
int NotifiedRow(const NMHDR* header) {
    return header ? reinterpret_cast<const GridNotify*>(header)->nRow : 0;
}

RowNameReader NameColumnOf(const VList* grid) {
    return [grid](int dataRow) { return std::string(grid->GetListData(1, dataRow)); };
}
}  // namespace

void CFundFlowDlg::OnDblClickBlockGrid(NMHDR* pNotifyStruct, LRESULT*) {
    if (!m_pBlockGrid || !m_pStatistics) return;
    const CFlowStatistics* statistics = m_pStatistics;
    const BlockClick click = DecideBlockGridDblClick(
        NotifiedRow(pNotifyStruct), m_bHasData, m_bEnabled, NameColumnOf(m_pBlockGrid),
        [statistics](const std::string& name) { return statistics->FindBlock(name); });
    if (click.action == BlockClickAction::Ignore) return;
    m_nBlockRow = click.nBlockRow;
    if (click.action != BlockClickAction::EnterBlock) return;
    m_strBlock = click.strBlock;
    m_pSelBlock = click.pBlock;
    m_nStockTotal = click.nStockTotal;
    m_nStockBars = click.nStockBars;
    m_nFirstBar = click.nFirstBar;
    m_bDrillDown = TRUE;
    InvalidateRect(m_hWnd, &m_rcDisplay, TRUE);
}

int CFundFlowDlg::FindStockInView(const std::string& name) const {
    if (!m_pSelBlock) return m_nStockBars;
    return ::FindStockInView(m_pSelBlock->arrStocks, m_nFirstBar, m_nStockBars, name);
}

void CFundFlowDlg::OnDblClickStockGrid(NMHDR* pNotifyStruct, LRESULT*) {
    // Without a jump function there is no one to hand the stock to.
    const HostJumpFunc jump = GetModuleState().jumpFunc;
    if (!jump || !m_pStockGrid) return;
    StockClick click =
        DecideStockGridDblClick(NotifiedRow(pNotifyStruct), m_bHasData, m_bEnabled,
                                NameColumnOf(m_pStockGrid), m_pSelBlock, m_nFirstBar, m_nStockBars);
    if (!click.bJump) return;
    jump(click.szCode.data(), click.nMarket, kJumpArgs[0], kJumpArgs[1], kJumpArgs[2], kJumpArgs[3],
         kJumpArgs[4]);
}
