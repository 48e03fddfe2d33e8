// The list the chart shows at the level in view, for the painter and the
// mouse handlers: the blocks of the statistics, or the stocks of the selected
// block. Every read is checked against the list's end.
#pragma once

#include <vector>

#include "chart/chart_bars.h"
#include "chart/range_rules.h"
#include "engine/flow_items.h"

namespace chart {

struct LevelList {
    const std::vector<BlockFlowItem*>* blocks = nullptr;  // block level
    const std::vector<StockFlowItem*>* stocks = nullptr;  // stock level

    int Size() const;
    // The indicator's value of entry i; 0 for an entry that is not there.
    double Value(int i, int indicator) const;
    const BlockFlowItem* Block(int i) const;
    const StockFlowItem* Stock(int i) const;
};

// The blocks of a query, or the stocks of one block (null: an empty list).
LevelList BlockList(const std::vector<BlockFlowItem*>& blocks);
LevelList StockList(const BlockFlowItem* block);

// The values of entries range.first .. range.first + range.count - 1.
std::vector<double> LevelValues(const LevelList& list, const ChartRange& range, int indicator);

// The member counts of the blocks in view (block level only).
std::vector<BlockBarCounts> LevelBlockCounts(const LevelList& list, const ChartRange& range);

}  // namespace chart
