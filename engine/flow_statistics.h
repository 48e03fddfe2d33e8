// The statistics of one query and the operations that build, rank and look
// them up. Portable C++: the host is reached only through the data function
// passed in, the window only through IGenerateProgress.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/flow_items.h"
#include "engine/generate_progress.h"
#include "engine/local_time.h"
#include "hostapi/host_types.h"

struct FlowWorkspace;
class TradingDayRun;
class BlockList;
class StockBlocksIndex;

// The name of the whole market's record (CFlowStatistics::MarketBlock).
extern const char* const kMarketBlockName;  // "全部股票"

class CFlowStatistics {
public:
    CFlowStatistics(const HostTime& start, const HostTime& dataEnd);
    virtual ~CFlowStatistics();
    CFlowStatistics(const CFlowStatistics&) = delete;
    CFlowStatistics& operator=(const CFlowStatistics&) = delete;

    void SetDates(const HostTime& start, const HostTime& dataEnd, const HostTime& end);

    // One whole query: the block list (request `type`, 109 in use), every member
    // computed and summed into its block, progress reported through `progress`
    // (may be null). A null data function gives a run with no blocks.
    // A stop requested through `progress` ends the run after the member entry
    // in hand; the arrays then hold a run cut short, fit only to be dropped.
    // So do they when an allocation fails anywhere in the run
    // (RanOutOfMemory): a run is shown whole or not at all.
    // Returns 1 in every case.
    int Generate(int type, HostDataFunc data, IGenerateProgress* progress);

    // One member entry: code (6 characters), market, name (8 bytes) and the
    // local midnights of the period start, data end and period end. The caller
    // owns the returned record.
    StockFlowItem* ComputeStock(HostDataFunc data, const char* code, short market, const char* name,
                                const CTime& start, const CTime& dataEnd, const CTime& end);

    void SortBlocks(int indicator);
    void SortBlockStocks(const std::string& name, int indicator);
    // The first block whose name equals `name`, or null. Never the market's
    // record (MarketBlock), which is in no block list.
    BlockFlowItem* FindBlock(const std::string& name) const;

    // The whole market as one record named "全部股票": its members are the
    // run's distinct stocks (market and code), each the record of its first
    // entry, in list order until sorted, and its figures are summed over
    // them as a block's over its member entries (counts saturate at the
    // 16-bit field's largest). Made when a run ends whole; null before the
    // first and after a run cut short. It lives with the run's records: a
    // later run retires it with them, and ReleaseSuperseded frees it.
    BlockFlowItem* MarketBlock() const { return m_market.get(); }
    // Its members (empty without it), and those ranked as SortBlockStocks
    // ranks a block's.
    const std::vector<StockFlowItem*>& DistinctStocks() const;
    void SortDistinctStocks(int indicator);
    // Which blocks each stock of the last run ended whole belongs to, built
    // on the first request after it; null while a run is in progress or
    // without the memory for it now. A run drops it.
    const StockBlocksIndex* StockBlocks() const;

    int BlockCount() const { return static_cast<int>(m_arrBlocks.size()); }

    // The period kind of later runs: 0 for the calendar period of the three
    // dates, or N (1 to 250) for the last N trading days up to the period
    // end (m_tmPeriodEnd; the start date is then not read). Other numbers
    // are clamped into that range.
    void SetTradingDays(int days);
    int TradingDays() const { return m_tradingDays; }
    // The trading days the last run of that kind found: its first and last
    // as YYYYMMDD and their number (fewer than N when the host holds fewer
    // dates), all 0 after a calendar run or a market without day records.
    int PeriodFirstTradingDay() const { return m_firstTradingDay; }
    int PeriodLastTradingDay() const { return m_lastTradingDay; }
    int PeriodTradingDayCount() const { return m_tradingDayCount; }

    // The daily series of a record of this run (or of a replaced one), valid
    // while the record is: a stock's, worked out from the days the run kept,
    // is shared by its entries in several blocks; a block's sums its member
    // entries day by day, the market's ("全部股票") the run's distinct
    // stocks; each on its first request. Null when the item has no day (or
    // there is no memory for it now); the market's is empty then, and while
    // a run is in progress it is the last one handed out (or empty).
    const DailySeries* StockDaily(const StockFlowItem& stock) const;
    const DailySeries* BlockDaily(const BlockFlowItem& block) const;
    const DailySeries& MarketDaily() const;
    // Whether runs keep the series (on unless turned off, which only the
    // engine benchmark does to measure what they cost).
    void SetKeepDaily(bool keep) { m_keepDaily = keep; }
    // Whether runs work out the shares, streaks and leaders (on unless the
    // engine benchmark turns them off to measure what they cost; the traded
    // amounts are summed either way).
    void SetKeepExtras(bool keep) { m_keepExtras = keep; }

    // What the last run met, for the window to say: the blocks of the host's
    // list (a list without blocks keeps the earlier results, so BlockCount
    // does not tell), the distinct stocks of its members (market and code; a
    // stock in several blocks counts once), and how many of those had a day
    // record dated within the period. Partial when a run ran out of memory.
    int ListedBlockCount() const { return m_listedBlocks; }
    int DistinctStockCount() const { return m_distinctStocks; }
    int StocksWithRecordsCount() const { return m_stocksWithRecords; }
    // Of those, how many had one dated on a day whose flows the period sums
    // (the start to the day before the end; the start of a one-day period).
    int StocksWithFlowDaysCount() const { return m_stocksWithFlowDays; }
    // The last run ended early because a stop was requested.
    bool Cancelled() const { return m_cancelled; }
    // The last run ended early because memory ran out.
    bool RanOutOfMemory() const { return m_outOfMemory; }

    // The bytes the records of this run hold: the two arrays, every block
    // and stock record, and the days kept of each distinct stock (as kept,
    // before any series is worked out from them); the heap's own overhead
    // and replaced records not included. For a window to set what it holds
    // against what it shows. Throws std::bad_alloc without memory to count.
    size_t RecordBytes() const;

    // Records replaced by later runs (the last run's, or those of every run
    // since the last release) stay valid until the owner says nothing can
    // reach them any more (a run has ended and the view was reset); then this
    // frees them. Never call it while a run is in progress.
    void ReleaseSuperseded();
    size_t SupersededCount() const;

    // The records of this run (or of the last one ended): each entry owns its
    // record; a block's member array only refers to records of m_arrStocks.
    std::vector<BlockFlowItem*> m_arrBlocks;
    std::vector<StockFlowItem*> m_arrStocks;
    HostTime m_tmPeriodStart{};
    HostTime m_tmDataEnd{};
    HostTime m_tmPeriodEnd{};

private:
    void RetireBlock(BlockFlowItem* block);
    void RetireStock(StockFlowItem* stock);
    void ResizeBlocks(size_t size);
    void ResizeStocks(size_t size);
    void GenerateBlocks(HostDataFunc data, int type, IGenerateProgress* progress);
    // The run's counts: cleared at its start, then one call per member entry
    // right after ComputeStock answered it, while the workspace still holds
    // that stock's day records.
    void ResetRunCounts(int listedBlocks);
    // `firstOfStock`: the entry is its stock's first of the run; `inPeriod`
    // tells a trading-day run's answer, -1 asks the workspace.
    void CountMember(bool firstOfStock, int inPeriod = -1);
    // A trading-day run's first pass: every distinct stock asked for, in
    // list order, with the run's progress; false when a stop was requested.
    bool FetchTradingDays(const BlockList& list, HostDataFunc data, TradingDayRun& run,
                          std::vector<int>& fetched, std::vector<size_t>& firstOf,
                          IGenerateProgress* progress);

    // The records earlier runs held and this run has replaced, owned here
    // until ReleaseSuperseded.
    struct ReplacedRecords {
        std::vector<std::unique_ptr<BlockFlowItem>> blocks;
        std::vector<std::unique_ptr<StockFlowItem>> stocks;
    };
    ReplacedRecords m_replaced;
    // The market's record of the last run ended whole (see MarketBlock).
    std::unique_ptr<BlockFlowItem> m_market;
    // The indicator its members were last ranked by: the ranking is a pure
    // function of the order, so ranking a ranked list again changes nothing
    // and is skipped (a market's list is long, every update ranks it).
    int m_marketSortedBy = -1;
    mutable std::unique_ptr<StockBlocksIndex> m_stockBlocks;
    // Market records of earlier runs, kept as the replaced records are (not
    // counted among them: the market's record replaces no record of a list).
    std::vector<std::unique_ptr<BlockFlowItem>> m_replacedMarkets;
    // The run's first entry of each distinct stock, gathered as it goes.
    std::vector<StockFlowItem*> m_runDistinct;
    // The period's calendar and the per-stock buffers, reused across stocks.
    std::unique_ptr<FlowWorkspace> m_work;
    bool m_bGenerating = false;
    bool m_cancelled = false;
    bool m_outOfMemory = false;
    bool m_keepDaily = true;
    bool m_keepExtras = true;
    // The market's series summed for the records of the last run ended, null
    // until asked for; a run's end retires it with the records it replaced
    // (room for that is made when it is summed, so retiring cannot fail).
    void RetireMarketDaily();
    mutable std::unique_ptr<DailySeries> m_marketDaily;
    mutable std::vector<std::unique_ptr<DailySeries>> m_replacedMarketDaily;
    int m_listedBlocks = 0;
    int m_distinctStocks = 0;
    int m_stocksWithRecords = 0;
    int m_stocksWithFlowDays = 0;
    int m_tradingDays = 0;
    int m_firstTradingDay = 0, m_lastTradingDay = 0, m_tradingDayCount = 0;
};

// Day and flow record searches (backward date search semantics): true with
// `index` at the exact day; false with `index` at the nearest earlier record
// of the same calendar month, or -1.
bool FindDayRecord(const CTime& day, const struct HostDayRecord* records, int count, int& index);
bool FindFlowRecord(const CTime& day, const struct HostFlowRecord* records, int count, int& index);
