#include "engine/flow_statistics.h"

#include <algorithm>
#include <new>
#include <unordered_set>

#include "engine/flow_workspace.h"
#include "engine/host_record_fields.h"
#include "engine/rising_dates.h"
#include "engine/stock_blocks_index.h"
#include "engine/trading_days.h"

namespace {

// Which of the period's days the day records in the workspace (those of the
// stock computed last) hold one of: any from the period's start to its end,
// and any among the days whose flows the period sums (the start to the day
// before the end, or the start alone for a one-day period). Every slot of
// the buffer counts, as the computation reads them; slots the host left
// alone are zero and dated before any period.
struct PeriodDayRecords {
    bool inPeriod = false;
    bool onFlowDay = false;
};

PeriodDayRecords DayRecordsInPeriod(const FlowWorkspace* work) {
    PeriodDayRecords found;
    if (!work || !work->hasPlan || !work->plan.request) return found;
    const FlowPlan& plan = work->plan;
    const bool flows = plan.endDays >= 0;
    // The flows' last day: the end itself only when it is the start.
    const RecordDate& lastFlowDay = plan.endDays > 0 ? plan.dayBeforeEnd.date : plan.endDate;
    const size_t slots = work->days.size() / sizeof(HostDayRecord);
    const int count = static_cast<int>(std::min(slots, static_cast<size_t>(plan.recordCount)));
    // Keys order dates field by field, as the calendar does for any bytes.
    const int64_t from = DateKey(RecordKind::Day, plan.startDate);
    const int64_t to = DateKey(RecordKind::Day, plan.endDate);
    const int64_t lastFlow = DateKey(RecordKind::Day, lastFlowDay);
    for (int k = 0; k < count && !found.onFlowDay; ++k) {
        const int64_t key = DayRecordKey(work->days.data(), k);
        if (key < from) continue;
        if (key <= to) found.inPeriod = true;
        if (flows && key <= lastFlow) found.onFlowDay = true;
    }
    return found;
}

}  // namespace

CFlowStatistics::CFlowStatistics(const HostTime& start, const HostTime& dataEnd)
    : m_tmPeriodStart(start), m_tmDataEnd(dataEnd) {}

// Frees this run's records; the replaced ones go with m_replaced. Each record
// is held by exactly one entry of the arrays or of m_replaced.
CFlowStatistics::~CFlowStatistics() {
    for (BlockFlowItem* block : m_arrBlocks) delete block;
    for (StockFlowItem* stock : m_arrStocks) delete stock;
}

void CFlowStatistics::SetDates(const HostTime& start, const HostTime& dataEnd,
                               const HostTime& end) {
    m_tmPeriodStart = start;
    m_tmDataEnd = dataEnd;
    m_tmPeriodEnd = end;
}

const StockBlocksIndex* CFlowStatistics::StockBlocks() const {
    if (m_bGenerating) return nullptr;
    if (!m_stockBlocks) {
        try {
            m_stockBlocks.reset(new StockBlocksIndex(m_arrBlocks));
        } catch (const std::bad_alloc&) {
            return nullptr;  // another try at the next request
        }
    }
    return m_stockBlocks.get();
}

void CFlowStatistics::SetTradingDays(int days) {
    m_tradingDays = days == 0 ? 0 : std::clamp(days, kMinTradingDays, kMaxTradingDays);
}

size_t CFlowStatistics::RecordBytes() const {
    size_t bytes = m_arrBlocks.capacity() * sizeof(BlockFlowItem*) +
                   m_arrStocks.capacity() * sizeof(StockFlowItem*);
    for (const BlockFlowItem* b : m_arrBlocks)
        if (b) bytes += sizeof(BlockFlowItem) + b->arrStocks.capacity() * sizeof(StockFlowItem*);
    if (m_market)
        bytes += sizeof(BlockFlowItem) + m_market->arrStocks.capacity() * sizeof(StockFlowItem*);
    // A stock's entries share its days, and they follow each other in no
    // particular order: the first entry of each is the one counted.
    std::unordered_set<const StockDays*> counted;
    for (const StockFlowItem* s : m_arrStocks) {
        if (!s) continue;
        bytes += sizeof(StockFlowItem);
        if (s->daily && counted.insert(s->daily.get()).second)
            bytes += sizeof(StockDays) + s->daily->KeptBytes();
    }
    return bytes;
}

void CFlowStatistics::ReleaseSuperseded() {
    // A run in progress may still hand out superseded records (a repaint
    // during its message pumping), so they live until it has ended.
    if (m_bGenerating) return;
    m_replaced.blocks.clear();
    m_replaced.stocks.clear();
    m_replacedMarkets.clear();
    m_replacedMarketDaily.clear();
}

size_t CFlowStatistics::SupersededCount() const {
    return m_replaced.blocks.size() + m_replaced.stocks.size();
}

// The callers make room first, so taking the record over cannot fail.
void CFlowStatistics::RetireBlock(BlockFlowItem* block) {
    if (block) m_replaced.blocks.emplace_back(block);
}

void CFlowStatistics::RetireStock(StockFlowItem* stock) {
    if (stock) m_replaced.stocks.emplace_back(stock);
}

void CFlowStatistics::ResizeBlocks(size_t size) {
    if (size < m_arrBlocks.size()) {
        m_replaced.blocks.reserve(m_replaced.blocks.size() + (m_arrBlocks.size() - size));
        for (size_t k = size; k < m_arrBlocks.size(); ++k) RetireBlock(m_arrBlocks[k]);
    }
    m_arrBlocks.resize(size, nullptr);
}

void CFlowStatistics::ResizeStocks(size_t size) {
    if (size < m_arrStocks.size()) {
        m_replaced.stocks.reserve(m_replaced.stocks.size() + (m_arrStocks.size() - size));
        for (size_t k = size; k < m_arrStocks.size(); ++k) RetireStock(m_arrStocks[k]);
    }
    m_arrStocks.resize(size, nullptr);
}

void CFlowStatistics::ResetRunCounts(int listedBlocks) {
    m_listedBlocks = listedBlocks;
    m_distinctStocks = 0;
    m_stocksWithRecords = 0;
    m_stocksWithFlowDays = 0;
}

void CFlowStatistics::CountMember(bool firstOfStock, int inPeriod) {
    // A later entry of a stock already counted adds nothing; the first one
    // was computed just now, so the workspace holds its records.
    if (!firstOfStock) return;
    ++m_distinctStocks;
    if (inPeriod >= 0) {
        // Every day of a trading-day period is one whose flows it counts.
        m_stocksWithRecords += inPeriod > 0;
        m_stocksWithFlowDays += inPeriod > 0;
        return;
    }
    const PeriodDayRecords found = DayRecordsInPeriod(m_work.get());
    if (found.inPeriod) ++m_stocksWithRecords;
    if (found.onFlowDay) ++m_stocksWithFlowDays;
}
