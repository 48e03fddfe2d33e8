/*
 * A view over one of two pointer lists that borrows them and copies nothing, so it must not
 * outlive the vector or block it was made from. Block and Stock check the index and give null
 * outside the list. Value and the two collecting functions read through them, so an entry that is
 * not there counts as zero.
 */
#include "chart/chart_level.h"

namespace chart {

int LevelList::Size() const {
    if (blocks) return static_cast<int>(blocks->size());
    if (stocks) return static_cast<int>(stocks->size());
    return 0;
}

const BlockFlowItem* LevelList::Block(int i) const {
    if (!blocks || i < 0 || i >= static_cast<int>(blocks->size())) return nullptr;
    return (*blocks)[static_cast<size_t>(i)];
}

const StockFlowItem* LevelList::Stock(int i) const {
    if (!stocks || i < 0 || i >= static_cast<int>(stocks->size())) return nullptr;
    return (*stocks)[static_cast<size_t>(i)];
}

double LevelList::Value(int i, int indicator) const {
    if (const BlockFlowItem* b = Block(i)) return IndicatorValue(*b, indicator);
    if (const StockFlowItem* s = Stock(i)) return IndicatorValue(*s, indicator);
    return 0.0;
}

LevelList BlockList(const std::vector<BlockFlowItem*>& blocks) {
    LevelList list;
    list.blocks = &blocks;
    return list;
}

LevelList StockList(const BlockFlowItem* block) {
    LevelList list;
    // A null block leaves both pointers null, so Size is 0 and every read finds nothing.
    if (block) list.stocks = &block->arrStocks;
    return list;
}

std::vector<double> LevelValues(const LevelList& list, const ChartRange& range, int indicator) {
    std::vector<double> values;
    // One value per index even past the end: first 8 and count 4 over 10 entries give two values,
    // then two zeros.
    for (int i = range.first; i < range.first + range.count; ++i)
        values.push_back(list.Value(i, indicator));
    return values;
}

std::vector<BlockBarCounts> LevelBlockCounts(const LevelList& list, const ChartRange& range) {
    std::vector<BlockBarCounts> counts;
    for (int i = range.first; i < range.first + range.count; ++i) {
        BlockBarCounts c;
        if (const BlockFlowItem* b = list.Block(i)) {
            c.stockCount = b->nStockCount;
            c.upCount = b->nUpCount;
            c.downCount = b->nDownCount;
        }
        counts.push_back(c);
    }
    return counts;
}

}  // namespace chart
