// The rows of the block grid (a totals row, then one row per block) and of the
// stock grid (one row per stock of the selected block), with the heads that
// name their units, computed from the statistics records without touching a
// window. The Win32 fill pushes the heads when they changed, deletes the
// grid's data rows and passes every set cell of these rows to SetCellData.
//
// Money and volume columns show 万 or 亿 as GridUnits chose for the fill;
// ratios, stored per ten thousand, show in per cent. The sign rule's neutral
// band applies to the figure as shown.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/flow_items.h"
#include "hostapi/scheme.h"
#include "listview/grid_cell.h"
#include "listview/grid_heads.h"
#include "listview/grid_totals.h"
#include "listview/grid_units.h"

// The text of the totals row's name column.
extern const char* const kTotalsRowName;  // "全部股票"

// One row of the block grid. `record` is the fill's single reused record, so
// the rows must be built in fill order: totals row first, then the blocks.
GridRow BuildTotalsRow(const MarketTotals& totals, int indicator, const GridUnits& units,
                       ReusedCellRecord& record);
GridRow BuildBlockRow(const BlockFlowItem& block, int dataRow, int indicator,
                      const GridUnits& units, ReusedCellRecord& record);

// One row of the stock grid, from a fresh record with an empty text.
GridRow BuildStockRow(const StockFlowItem& stock, int dataRow, int indicator,
                      const GridUnits& units, const ColorScheme& scheme);

struct GridFill {
    std::vector<GridHead> heads;
    std::vector<GridRow> rows;
    // The block grid's totals row: the market's leaders it names, whose
    // double-click opens them.
    const StockFlowItem* marketTopChange = nullptr;
    const StockFlowItem* marketTopNet = nullptr;
};

// The whole block-grid fill: data row 0 is the totals row, formed over the
// distinct stocks of `entries` (one entry per block membership); data row j
// shows block j - 1. A null entry gives no row (its row number is not reused).
GridFill BuildBlockGrid(const std::vector<BlockFlowItem*>& blocks,
                        const std::vector<StockFlowItem*>& entries, int indicator,
                        const ColorScheme& scheme);

// The whole stock-grid fill: data row i shows stock i. A null entry gives no row.
GridFill BuildStockGrid(const std::vector<StockFlowItem*>& stocks, int indicator,
                        const ColorScheme& scheme);

// A record's name field as a string: its bytes up to the first NUL, never past
// the field's end.
std::string RecordName(const char* field, size_t fieldSize);
