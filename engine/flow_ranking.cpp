// Ranking by an indicator and lookup by name.
#include <cstring>
#include <utility>
#include <vector>

#include "engine/flow_statistics.h"

namespace {

// Selection sort, ascending, with a strict comparison: among equal values the
// first in the current order is taken. No allocation, at most n exchanges.
// A half-built array (a null entry during a run) is left as it is.
template <typename Item>
void SortByIndicator(std::vector<Item*>& items, int indicator) {
    if (!IsIndicator(indicator)) return;
    for (const Item* item : items)
        if (item == nullptr) return;
    const size_t n = items.size();
    for (size_t i = 0; i < n; ++i) {
        size_t best = i;
        for (size_t j = i + 1; j < n; ++j) {
            if (IndicatorValue(*items[best], indicator) > IndicatorValue(*items[j], indicator))
                best = j;
        }
        if (best != i) std::swap(items[i], items[best]);
    }
}

}  // namespace

void CFlowStatistics::SortBlocks(int indicator) { SortByIndicator(m_arrBlocks, indicator); }

void CFlowStatistics::SortBlockStocks(const std::string& name, int indicator) {
    if (BlockFlowItem* block = FindBlock(name)) SortByIndicator(block->arrStocks, indicator);
}

const std::vector<StockFlowItem*>& CFlowStatistics::DistinctStocks() const {
    static const std::vector<StockFlowItem*> none;
    return m_market ? m_market->arrStocks : none;
}

void CFlowStatistics::SortDistinctStocks(int indicator) {
    if (!m_market || !IsIndicator(indicator) || indicator == m_marketSortedBy) return;
    SortByIndicator(m_market->arrStocks, indicator);
    m_marketSortedBy = indicator;
}

BlockFlowItem* CFlowStatistics::FindBlock(const std::string& name) const {
    for (BlockFlowItem* block : m_arrBlocks) {
        if (block != nullptr && std::strcmp(block->szName, name.c_str()) == 0) return block;
    }
    return nullptr;
}
