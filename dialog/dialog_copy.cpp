// What copy and export take from the display: a grid (its selected row, or
// all rows) and a chart bar's item as the grid would show its row. The
// clipboard and the file are CopyExport's.
#include <windows.h>

#include <string>
#include <vector>

#include "dialog/fund_flow_dialog.h"
#include "listview/grid_export.h"
#include "listview/grid_order.h"
#include "listview/grid_rows.h"
#include "listview/grid_table.h"

bool FundFlowDialog::CopyGrid(ViewLevel level) {
    return m_copyExport.Copy(m_grids.CopiedTable(level));
}

bool FundFlowDialog::CopyChartItem(ViewLevel level, int index) {
    if (!m_statistics) return false;
    const int indicator = m_view.Statistic();
    const chart::LevelList list = ShownList();
    // The row the grid would show for the item: the grid's own fill in the
    // grid's own sort, and of it the row of the item's record.
    GridFill fill;
    int dataRow = -1;
    if (level == ViewLevel::Stocks) {
        const BlockFlowItem* block = m_view.SelectedBlock();
        const StockFlowItem* stock = list.Stock(index);
        if (!block || !stock) return false;
        SortedStockGrid sorted = BuildSortedStockGrid(block->arrStocks, indicator, m_host.colors,
                                                      m_view.Sort(ViewLevel::Stocks));
        for (size_t i = 0; i < sorted.shown.size(); ++i)
            if (sorted.shown[i] == stock) dataRow = static_cast<int>(i);
        fill = std::move(sorted.fill);
    } else {
        const BlockFlowItem* block = list.Block(index);
        if (!block) return false;
        SortedBlockGrid sorted =
            BuildSortedBlockGrid(m_statistics->m_arrBlocks, m_statistics->m_arrStocks, indicator,
                                 m_host.colors, m_view.Sort(ViewLevel::Blocks));
        for (size_t j = 0; j < sorted.shown.size(); ++j)
            if (sorted.shown[j] == block) dataRow = static_cast<int>(j) + 1;  // below the totals
        fill = std::move(sorted.fill);
    }
    std::vector<GridRow> rows;
    for (GridRow& row : fill.rows) {
        if (row.dataRow == dataRow) rows.push_back(std::move(row));
    }
    if (rows.empty()) return false;
    return m_copyExport.Copy(TableOfRows(fill.heads, rows));
}

bool FundFlowDialog::ExportGrid(ViewLevel level, const std::wstring& path) {
    return m_copyExport.Export(m_grids.TableOf(level, true), GridOfLevel(level), path);
}
