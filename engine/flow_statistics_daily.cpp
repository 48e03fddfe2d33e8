// The daily series of a run's blocks and of the whole market, summed from
// the stock series ComputeStock keeps, and their lookups.
#include <memory>
#include <new>

#include "engine/flow_statistics.h"

const DailySeries* CFlowStatistics::StockDaily(const StockFlowItem& stock) const {
    return stock.daily && !stock.daily->empty() ? stock.daily.get() : nullptr;
}

const DailySeries* CFlowStatistics::BlockDaily(const BlockFlowItem& block) const {
    return block.daily.empty() ? nullptr : &block.daily;
}

const DailySeries& CFlowStatistics::MarketDaily() const {
    static const DailySeries none;
    return m_marketDaily ? *m_marketDaily : none;
}

void CFlowStatistics::StartDaily() {
    m_blockDaily.Clear();
    m_marketTotals.Clear();
    m_marketPending = false;
}

void CFlowStatistics::AddMemberDaily(const StockFlowItem& stock, bool firstOfStock) {
    m_marketPending = true;
    if (!stock.daily) return;
    m_blockDaily.Add(*stock.daily);
    // The market counts a stock listed in several blocks once.
    if (firstOfStock) m_marketTotals.Add(*stock.daily);
}

void CFlowStatistics::CompleteBlockDaily(BlockFlowItem& block) {
    m_marketPending = true;
    block.daily = m_blockDaily.Finish();
    m_blockDaily.Clear();
}

void CFlowStatistics::PublishMarketDaily() {
    // A run that replaced no record (a list without blocks keeps the earlier
    // results) keeps the earlier series too.
    if (!m_marketPending) return;
    m_marketPending = false;
    // The series handed out before stays with the records it went with.
    try {
        std::unique_ptr<DailySeries> market(new DailySeries(m_marketTotals.Finish()));
        m_replaced.marketDaily.reserve(m_replaced.marketDaily.size() + 1);
        if (m_marketDaily) m_replaced.marketDaily.push_back(std::move(m_marketDaily));
        m_marketDaily = std::move(market);
    } catch (const std::bad_alloc&) {
        // Out of memory: the earlier series stays.
    }
    m_marketTotals.Clear();
}
