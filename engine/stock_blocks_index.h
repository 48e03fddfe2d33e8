// The blocks each stock of a run belongs to, for the panel that lists a
// selected stock's blocks: built once from a run's block list, then looked up
// per selection without a scan of the blocks. Portable.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/flow_items.h"

class StockBlocksIndex {
public:
    // Every member entry of `blocks` (null blocks and entries skipped): a
    // stock is known by its market and code, as the run asks the host for
    // it. The records must outlive the index.
    explicit StockBlocksIndex(const std::vector<BlockFlowItem*>& blocks);

    // The blocks `stock` (any entry of it, or the market's record of it) is
    // a member of, in the order of `blocks` as given, each once however
    // often it lists the stock; empty for a stock of no block.
    std::vector<const BlockFlowItem*> BlocksOf(const StockFlowItem& stock) const;

    // The rank of `block` among the indexed blocks by `indicator`, largest
    // first: 1 plus the number of blocks with a larger value, so equal values
    // share a rank. 0 for no indicator or a block not indexed.
    int Rank(const BlockFlowItem& block, int indicator) const;

    int BlockCount() const { return static_cast<int>(m_blocks.size()); }

private:
    std::vector<const BlockFlowItem*> m_blocks;  // list order
    // Per stock (by key), its blocks as indexes into m_blocks: entries
    // m_offsets[id] .. m_offsets[id + 1] - 1 of m_members.
    std::unordered_map<uint64_t, uint32_t> m_ids;
    std::vector<uint32_t> m_offsets;
    std::vector<uint32_t> m_members;
};
