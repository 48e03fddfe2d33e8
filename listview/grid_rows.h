// The rows of the block grid (a totals row, then one row per block) and of the
// stock grid (one row per stock of the selected block), computed from the
// statistics records without touching a window. The Win32 fill deletes the
// grid's data rows and passes every set cell of these rows to SetCellData.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/flow_items.h"
#include "hostapi/scheme.h"
#include "listview/grid_cell.h"

// The sums over the block list behind the totals row.
struct BlockTotals {
    long long nUpCount = 0;       // sum of nUpCount
    long long nStockEntries = 0;  // size of m_arrStocks, one per block membership
    double dVolume = 0;
    double dFloatShares = 0;
    double dFloatValue = 0;
    double dInAmount = 0;
    double dOutAmount = 0;
    double dNetAmount = 0;
    double dInVolume = 0;
    double dOutVolume = 0;
    double dNetVolume = 0;
    double dChangeSum = 0;  // over the blocks whose dChange is not 0
    int nChangeCount = 0;   // the number of those blocks
};

// Null entries (slots a running query has not filled yet) are skipped.
BlockTotals SumBlocks(const std::vector<BlockFlowItem*>& blocks, size_t stockEntries);

// The text of the totals row's name column.
extern const char* const kTotalsRowName;  // "全部股票"

// One row of the block grid. `record` is the fill's single reused record, so
// the rows must be built in fill order: totals row first, then the blocks.
GridRow BuildTotalsRow(const BlockTotals& totals, int indicator, ReusedCellRecord& record);
GridRow BuildBlockRow(const BlockFlowItem& block, int dataRow, int indicator,
                      ReusedCellRecord& record);

// The whole block-grid fill: data row 0 is the totals row, data row j shows
// block j - 1. A null entry gives no row (its row number is not reused).
std::vector<GridRow> BuildBlockGridRows(const std::vector<BlockFlowItem*>& blocks,
                                        size_t stockEntries, int indicator,
                                        const ColorScheme& scheme);

// One row of the stock grid, from a fresh record with an empty text.
GridRow BuildStockRow(const StockFlowItem& stock, int dataRow, int indicator,
                      const ColorScheme& scheme);

// The whole stock-grid fill: data row i shows stock i. A null entry gives no row.
std::vector<GridRow> BuildStockGridRows(const std::vector<StockFlowItem*>& stocks, int indicator,
                                        const ColorScheme& scheme);

// A record's name field as a string: its bytes up to the first NUL, never past
// the field's end.
std::string RecordName(const char* field, size_t fieldSize);
