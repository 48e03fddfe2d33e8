// The order the grids show their rows in, decided without a window. Both
// grids open by the chosen statistic, largest first; a sort by a column
// orders the rows by what that column shows. The statistics' own lists are
// never reordered here: the chart ranks them in place, and the grids keep an
// order of their own (the records in the order of their rows), from which
// the double-click and Enter decisions read a row's record.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/flow_items.h"
#include "engine/grid_sort.h"
#include "hostapi/scheme.h"
#include "listview/grid_columns.h"
#include "listview/grid_rows.h"

// The entries (null ones left out) by the statistic `indicator`, largest
// first, a value that is no number last. Equal values go by name bytes (for
// stocks then by code and market), so the order is the same whatever order
// the chart's ranking left the list in.
std::vector<BlockFlowItem*> BlocksByStatistic(const std::vector<BlockFlowItem*>& blocks,
                                              int indicator);
std::vector<StockFlowItem*> StocksByStatistic(const std::vector<StockFlowItem*>& stocks,
                                              int indicator);

// The positions of rows[first] .. rows[size - 1] in the order of `sort`:
// numbers by value (one that is no number last), texts by their bytes (GBK
// puts common hanzi in pinyin order), the block grid's "up/total" column by
// its two counts, the streak column ("+3", "-2") by its days. Equal cells keep their order
// (stable). A sort by the statistic, or by a column that sorts nothing (IsSortableColumn), gives
// the positions as they are.
std::vector<size_t> OrderRowsByColumn(const std::vector<GridRow>& rows, size_t first, ListGrid grid,
                                      const GridSort& sort);

// A whole fill in the order of `sort`, with the records of its rows: the
// block grid's totals row stays data row 0 and shown[j - 1] is the block of
// data row j; in the stock grid shown[i] is the stock of data row i. Row
// numbers count the rows as shown. The heads carry no mark: `sorted` names
// the head to show as sorted, in whatever way the grid can.
struct SortedBlockGrid {
    GridFill fill;
    std::vector<BlockFlowItem*> shown;
    SortedHead sorted;
};
struct SortedStockGrid {
    GridFill fill;
    std::vector<StockFlowItem*> shown;
    SortedHead sorted;
};
SortedBlockGrid BuildSortedBlockGrid(const std::vector<BlockFlowItem*>& blocks,
                                     const std::vector<StockFlowItem*>& entries, int indicator,
                                     const ColorScheme& scheme, const GridSort& sort);
SortedStockGrid BuildSortedStockGrid(const std::vector<StockFlowItem*>& stocks, int indicator,
                                     const ColorScheme& scheme, const GridSort& sort);
