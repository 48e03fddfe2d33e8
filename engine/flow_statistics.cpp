#include "engine/flow_statistics.h"

#include <algorithm>
#include <tuple>

#include "engine/flow_workspace.h"
#include "engine/host_record_fields.h"
#include "engine/trading_days.h"

namespace {

// The stock a member entry names, as the host is asked for it: the market
// and the code up to its first NUL within the six bytes.
uint64_t StockKey(const char* code, short market) {
    uint64_t key = static_cast<uint16_t>(market);
    for (int k = 0; k < 6; ++k) {
        const unsigned char c = code ? static_cast<unsigned char>(code[k]) : 0;
        if (c == 0) {
            key <<= 8 * (6 - k);
            return key;
        }
        key = key << 8 | c;
    }
    return key;
}

bool NotAfter(const RecordDate& a, const RecordDate& b) {
    return std::tie(a.year, a.month, a.day) <= std::tie(b.year, b.month, b.day);
}

// Whether the day records in the workspace (those of the stock computed
// last) hold one dated from the period's start to its end. Every slot of
// the buffer counts, as the computation reads them; slots the host left
// alone are zero and dated before any period.
bool HasDayRecordInPeriod(const FlowWorkspace* work) {
    if (!work || !work->hasPlan || !work->plan.request) return false;
    const FlowPlan& plan = work->plan;
    const size_t slots = work->days.size() / sizeof(HostDayRecord);
    const int count = static_cast<int>(std::min(slots, static_cast<size_t>(plan.recordCount)));
    for (int k = 0; k < count; ++k) {
        const RecordDate d = DayRecordDate(work->days.data(), k);
        if (NotAfter(plan.startDate, d) && NotAfter(d, plan.endDate)) return true;
    }
    return false;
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

void CFlowStatistics::SetTradingDays(int days) {
    m_tradingDays = days == 0 ? 0 : std::clamp(days, kMinTradingDays, kMaxTradingDays);
}

void CFlowStatistics::ReleaseSuperseded() {
    // A run in progress may still hand out superseded records (a repaint
    // during its message pumping), so they live until it has ended.
    if (m_bGenerating) return;
    m_replaced.blocks.clear();
    m_replaced.stocks.clear();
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
    m_seenStocks.clear();
    m_stocksWithRecords = 0;
}

void CFlowStatistics::CountMember(const char* code, short market, int inPeriod) {
    // A later entry of a stock already counted adds nothing; the first one
    // was computed just now, so the workspace holds its records.
    if (!m_seenStocks.insert(StockKey(code, market)).second) return;
    if (inPeriod >= 0 ? inPeriod > 0 : HasDayRecordInPeriod(m_work.get())) ++m_stocksWithRecords;
}
