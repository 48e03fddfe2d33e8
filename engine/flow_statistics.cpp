#include "engine/flow_statistics.h"

#include "engine/flow_workspace.h"

CFlowStatistics::CFlowStatistics(const HostTime& start, const HostTime& dataEnd)
    : m_tmPeriodStart(start), m_tmDataEnd(dataEnd) {}

// Frees the current records and every superseded one: each record is held by
// exactly one entry of the top-level arrays or of the superseded lists (the
// blocks' member arrays only refer to records of m_arrStocks).
CFlowStatistics::~CFlowStatistics() {
    ReleaseSuperseded();
    for (BlockFlowItem* block : m_arrBlocks) delete block;
    for (StockFlowItem* stock : m_arrStocks) delete stock;
}

void CFlowStatistics::SetDates(const HostTime& start, const HostTime& dataEnd,
                               const HostTime& end) {
    m_tmPeriodStart = start;
    m_tmDataEnd = dataEnd;
    m_tmPeriodEnd = end;
}

void CFlowStatistics::ReleaseSuperseded() {
    // A run in progress may still hand out superseded records (a repaint
    // during its message pumping), so they live until it has ended.
    if (m_bGenerating) return;
    for (BlockFlowItem* block : m_retiredBlocks) delete block;
    for (StockFlowItem* stock : m_retiredStocks) delete stock;
    m_retiredBlocks.clear();
    m_retiredStocks.clear();
}

size_t CFlowStatistics::SupersededCount() const {
    return m_retiredBlocks.size() + m_retiredStocks.size();
}

void CFlowStatistics::RetireBlock(BlockFlowItem* block) {
    if (block) m_retiredBlocks.push_back(block);
}

void CFlowStatistics::RetireStock(StockFlowItem* stock) {
    if (stock) m_retiredStocks.push_back(stock);
}

void CFlowStatistics::ResizeBlocks(size_t size) {
    if (size < m_arrBlocks.size()) {
        m_retiredBlocks.reserve(m_retiredBlocks.size() + (m_arrBlocks.size() - size));
        for (size_t k = size; k < m_arrBlocks.size(); ++k) RetireBlock(m_arrBlocks[k]);
    }
    m_arrBlocks.resize(size, nullptr);
}

void CFlowStatistics::ResizeStocks(size_t size) {
    if (size < m_arrStocks.size()) {
        m_retiredStocks.reserve(m_retiredStocks.size() + (m_arrStocks.size() - size));
        for (size_t k = size; k < m_arrStocks.size(); ++k) RetireStock(m_arrStocks[k]);
    }
    m_arrStocks.resize(size, nullptr);
}
