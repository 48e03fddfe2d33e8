#include "engine/stock_blocks_index.h"

#include <utility>

#include "engine/member_entry.h"

namespace {
uint64_t KeyOf(const StockFlowItem& stock) { return StockKeyOf(stock.szCode, stock.nMarket); }
}  // namespace

StockBlocksIndex::StockBlocksIndex(const std::vector<BlockFlowItem*>& blocks) {
    // First every (stock, block) pair in list order, then grouped by stock
    // with a counting pass: blocks stay in list order within each stock.
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    size_t entries = 0;
    for (const BlockFlowItem* block : blocks)
        if (block) entries += block->arrStocks.size();
    pairs.reserve(entries);
    m_ids.reserve(entries);
    for (const BlockFlowItem* block : blocks) {
        if (!block) continue;
        const uint32_t at = static_cast<uint32_t>(m_blocks.size());
        m_blocks.push_back(block);
        for (const StockFlowItem* stock : block->arrStocks) {
            if (!stock) continue;
            const auto found = m_ids.emplace(KeyOf(*stock), static_cast<uint32_t>(m_ids.size()));
            pairs.emplace_back(found.first->second, at);
        }
    }
    m_offsets.assign(m_ids.size() + 1, 0);
    for (const auto& p : pairs) ++m_offsets[p.first + 1];
    for (size_t k = 1; k < m_offsets.size(); ++k) m_offsets[k] += m_offsets[k - 1];
    std::vector<uint32_t> next(m_offsets.begin(), m_offsets.end() - 1);
    m_members.assign(pairs.size(), 0);
    for (const auto& p : pairs) m_members[next[p.first]++] = p.second;
}

std::vector<const BlockFlowItem*> StockBlocksIndex::BlocksOf(const StockFlowItem& stock) const {
    std::vector<const BlockFlowItem*> out;
    const auto found = m_ids.find(KeyOf(stock));
    if (found == m_ids.end()) return out;
    const uint32_t id = found->second;
    for (uint32_t k = m_offsets[id]; k < m_offsets[id + 1]; ++k) {
        // A block that lists the stock twice has its pairs side by side.
        if (k > m_offsets[id] && m_members[k] == m_members[k - 1]) continue;
        out.push_back(m_blocks[m_members[k]]);
    }
    return out;
}

int StockBlocksIndex::Rank(const BlockFlowItem& block, int indicator) const {
    if (!IsIndicator(indicator)) return 0;
    bool indexed = false;
    int larger = 0;
    const double value = IndicatorValue(block, indicator);
    // The block list is short (the host's holds at most a hundred), so a
    // count over it per listed block costs less than keeping ranks.
    for (const BlockFlowItem* other : m_blocks) {
        if (other == &block) indexed = true;
        if (IndicatorValue(*other, indicator) > value) ++larger;
    }
    return indexed ? larger + 1 : 0;
}
