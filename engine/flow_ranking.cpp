// Ranking by an indicator and lookup by name.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "engine/flow_statistics.h"

namespace {

// Selection sort, ascending, with a strict comparison: among equal values the
// first in the current order is taken. No allocation, at most n exchanges.
template <typename Item>
void SelectionSort(std::vector<Item*>& items, int indicator) {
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

// The same order, exchange for exchange, in n log n steps: the market's list
// holds every distinct stock, whose scans of the rest would take a second at
// ten times the synthetic market. A tree over the positions keeps, for each
// range, the first position of its smallest value; each step's scan is its
// root, each exchange two leaves. Without a NaN the comparisons are a total
// order, so the first smallest of the rest is what the scan finds; with one
// (and when there is no memory for the tree) the scan itself runs.
template <typename Item>
bool TreeSort(std::vector<Item*>& items, int indicator) {
    const size_t n = items.size();
    std::vector<double> value(n);
    for (size_t k = 0; k < n; ++k) {
        value[k] = IndicatorValue(*items[k], indicator);
        if (std::isnan(value[k])) return false;
    }
    size_t leaves = 1;
    while (leaves < n) leaves *= 2;
    constexpr uint32_t kNone = UINT32_MAX;
    std::vector<uint32_t> tree(2 * leaves, kNone);
    // The left one unless the right is strictly smaller, as the scan takes.
    const auto winner = [&value](uint32_t left, uint32_t right) {
        if (left == kNone) return right;
        if (right == kNone) return left;
        return value[left] > value[right] ? right : left;
    };
    for (size_t k = 0; k < n; ++k) tree[leaves + k] = static_cast<uint32_t>(k);
    for (size_t node = leaves - 1; node >= 1; --node)
        tree[node] = winner(tree[2 * node], tree[2 * node + 1]);
    const auto settle = [&](size_t position, uint32_t leaf) {
        size_t node = leaves + position;
        tree[node] = leaf;
        for (node /= 2; node >= 1; node /= 2)
            tree[node] = winner(tree[2 * node], tree[2 * node + 1]);
    };
    for (size_t i = 0; i < n; ++i) {
        const size_t best = tree[1];
        if (best != i) {
            std::swap(items[i], items[best]);
            std::swap(value[i], value[best]);
            settle(best, static_cast<uint32_t>(best));
        }
        settle(i, kNone);  // placed: out of the rest
    }
    return true;
}

// Ascending by the indicator, in the selection sort's order. A half-built
// array (a null entry during a run) is left as it is.
template <typename Item>
void SortByIndicator(std::vector<Item*>& items, int indicator) {
    if (!IsIndicator(indicator)) return;
    for (const Item* item : items)
        if (item == nullptr) return;
    // Short lists (the blocks, most blocks' stocks) scan without allocating.
    constexpr size_t kTreeFrom = 64;
    if (items.size() >= kTreeFrom) {
        try {
            if (TreeSort(items, indicator)) return;
        } catch (const std::bad_alloc&) {
            // No memory for the tree: the scan needs none.
        }
    }
    SelectionSort(items, indicator);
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
