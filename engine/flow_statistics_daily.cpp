// The daily series lookups: a stock's worked out from the days its run kept,
// a block's and the market's summed from those days; each on its first
// request.
#include <new>
#include <unordered_set>
#include <vector>

#include "engine/daily_builder.h"
#include "engine/flow_statistics.h"

const DailySeries* CFlowStatistics::StockDaily(const StockFlowItem& stock) const {
    return stock.daily && !stock.daily->empty() ? stock.daily->Series() : nullptr;
}

const DailySeries* CFlowStatistics::BlockDaily(const BlockFlowItem& block) const {
    if (!block.dailySummed) {
        try {
            DailyTotals totals;
            for (const StockFlowItem* s : block.arrStocks)
                if (s && s->daily) totals.Add(*s->daily);
            block.daily = totals.Finish();
            block.dailySummed = true;
        } catch (const std::bad_alloc&) {
            return nullptr;  // out of memory: no series now, another try later
        }
    }
    return block.daily.empty() ? nullptr : &block.daily;
}

const DailySeries& CFlowStatistics::MarketDaily() const {
    static const DailySeries none;
    // During a run the stock array holds records of two runs.
    if (m_marketDaily || m_bGenerating) return m_marketDaily ? *m_marketDaily : none;
    try {
        // A stock's entries share one series: each series once is each
        // distinct stock once.
        std::unordered_set<const StockDays*> seen;
        DailyTotals totals;
        for (const StockFlowItem* s : m_arrStocks)
            if (s && s->daily && seen.insert(s->daily.get()).second) totals.Add(*s->daily);
        std::unique_ptr<DailySeries> market(new DailySeries(totals.Finish()));
        m_replacedMarketDaily.reserve(m_replacedMarketDaily.size() + 1);
        m_marketDaily = std::move(market);
    } catch (const std::bad_alloc&) {
        return none;  // out of memory: no series now, another try later
    }
    return *m_marketDaily;
}

void CFlowStatistics::RetireMarketDaily() {
    if (m_marketDaily) m_replacedMarketDaily.push_back(std::move(m_marketDaily));
}
