// A stock's blocks at the stock level: which stock is listed (the stock
// grid's selection, the chart's hovered or highlighted stock), the strip
// beside the display that lists its blocks where there is room, the status
// line's account of them where there is not, and a listed block entered.
#include "chart/bar_names.h"
#include "dialog/fund_flow_dialog.h"
#include "engine/stock_blocks_index.h"

void FundFlowDialog::ForgetListedStock() {
    m_listedStock = nullptr;
    m_listedIn = nullptr;
    m_stockBlocks.SetLines(std::string(), {});
}

void FundFlowDialog::ListStockBlocks(const StockFlowItem* stock) {
    if (!stock || !m_statistics || !m_hasResults || !m_view.AtStocks()) return;
    const int indicator = m_view.Statistic();
    if (stock == m_listedStock && indicator == m_listedIndicator) return;
    // Built once per run, on the first stock listed.
    const StockBlocksIndex* index = m_statistics->StockBlocks();
    if (!index) return;
    m_listedStock = stock;
    m_listedIn = m_view.SelectedBlock();
    m_listedIndicator = indicator;
    m_stockBlocks.SetLines(StockBlocksCaption(*stock), StockBlockLines(*index, *stock, indicator));
    ShowStatus();
}

void FundFlowDialog::PlaceStockBlocks() {
    // A listed stock belongs to the stock list it was picked from.
    if (m_listedStock && (!m_view.AtStocks() || m_view.SelectedBlock() != m_listedIn))
        ForgetListedStock();
    // Its figures follow the statistic.
    if (m_listedStock && m_listedIndicator != m_view.Statistic()) {
        const StockFlowItem* stock = m_listedStock;
        m_listedStock = nullptr;
        ListStockBlocks(stock);
    }
    const bool results = m_hasResults && m_statistics && m_notice.empty();
    const bool strip = results && m_view.AtStocks() && StockBlocksPanel::HasRoom(m_fullDisplay);
    RECT display = m_fullDisplay;
    if (strip) display.right -= StockBlocksPanel::kWidth;
    if (!EqualRect(&display, &m_display)) {
        // What stood where the strip comes or goes is drawn again.
        InvalidateRect(m_hWnd, &m_fullDisplay, TRUE);
        m_display = display;
    }
    if (strip) {
        m_stockBlocks.Place(
            RECT{display.right, display.top, m_fullDisplay.right, m_fullDisplay.bottom});
    } else {
        m_stockBlocks.Hide();
    }
}

std::string FundFlowDialog::StockBlocksStatus() const {
    if (!m_listedStock || m_stockBlocks.Shown()) return std::string();
    return StockBlocksStatusText(*m_listedStock, m_stockBlocks.Lines());
}

void FundFlowDialog::OnGridSelectionInput(ViewLevel level) {
    if (!m_acceptsInput || level != ViewLevel::Stocks || !m_view.AtStocks()) return;
    const int row = m_grids.SelectedDataRow(ViewLevel::Stocks);
    const std::vector<StockFlowItem*>& shown = m_grids.ShownStocks();
    if (row < 0 || static_cast<size_t>(row) >= shown.size()) return;
    ListStockBlocks(shown[static_cast<size_t>(row)]);
}

bool FundFlowDialog::EnterListedBlock() {
    if (!m_acceptsInput || !m_statistics || !m_hasResults) return false;
    const BlockFlowItem* listed = m_stockBlocks.SelectedBlock();
    if (!listed) return false;
    // A block of the run shown, found again among its records.
    BlockFlowItem* block = nullptr;
    for (BlockFlowItem* b : m_statistics->m_arrBlocks)
        if (b == listed) block = b;
    if (!block) return false;
    // Back from it, the block grid shows that block's row selected.
    m_view.RememberBlockRow(m_view.BlockRow(), block);
    m_view.EnterBlock(block, chart::NameOfField(block->szName, sizeof block->szName),
                      block->nStockCount);
    Refresh();
    return true;
}
