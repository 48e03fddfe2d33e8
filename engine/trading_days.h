// Periods counted in trading days: the last N dates, up to the period's end,
// on which at least one stock of the block list has a day record among what
// the host returned. Which dates those are is known only once every stock
// has answered, so a run asks the host for each stock first, keeping the
// few records it needs, and works out the records after.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/daily_arena.h"
#include "engine/flow_items.h"
#include "engine/local_time.h"
#include "hostapi/host_types.h"

constexpr int kMinTradingDays = 1;
constexpr int kMaxTradingDays = 250;

class TradingDayRun {
public:
    TradingDayRun() = default;
    // `days` trading days (1 to kMaxTradingDays) ending at `end`.
    TradingDayRun(int days, const CTime& end) { Start(days, end); }

    // Begins a run of `days` trading days ending at `end`, forgetting the
    // last run's stocks. Its arrays keep their room, up to kKeptBytes: fresh
    // memory costs a page fault per page on first touch, which under Wine
    // made a year's copy of the records cost the run a third again.
    void Start(int days, const CTime& end);
    // Forgets the run's stocks, as Start does; for the end of a run, so
    // that a large market's copies do not outlast it.
    void Trim();
    static constexpr size_t kKeptBytes = size_t{16} << 20;

    // Asks the host for one stock: its day records up to the end date, as
    // many as the period can hold plus one for the close before it (each of
    // a stock's records in the period is on a trading day, so at most N of
    // them are), as many flow records, less that one, then its quote and
    // capital. Returns the stock's index for Make.
    int Fetch(HostDataFunc data, const char* code, short market);
    // Before the first Fetch: room for the records of `stocks` stocks at
    // once. Grown a stock at a time, the records were copied again at each
    // doubling, into fresh memory each time. Without the room (no memory
    // for so much at once) Fetch grows them as before.
    void Reserve(size_t stocks);
    // After the last Fetch: the period's trading days.
    void FindPeriod();

    // YYYYMMDD of the period's first and last trading day, and how many
    // there are (fewer than asked for when the host holds fewer); 0 for a
    // market without a day record.
    int FirstDay() const { return m_period.empty() ? 0 : m_period.front(); }
    int LastDay() const { return m_period.empty() ? 0 : m_period.back(); }
    int DayCount() const { return static_cast<int>(m_period.size()); }
    bool HasRecordInPeriod(int stock) const;

    // A new record of fetched stock `stock` under this entry's code, market
    // and name, with its days when `keepDaily`.
    StockFlowItem* Make(int stock, const char* code, short market, const char* name,
                        bool keepDaily);

private:
    struct Day {
        int32_t date;  // YYYYMMDD
        float open, close, volume;
    };
    struct Flow {
        int32_t date;
        float inVolume, outVolume;
    };
    struct Stock {
        float price = 0, floatShares = 0;
        size_t dayFrom = 0, dayCount = 0, flowFrom = 0, flowCount = 0;
    };

    int m_days = kMinTradingDays;
    int32_t m_end = 0;
    HostTime m_requestDate{};
    std::vector<unsigned char> m_dayBuffer, m_flowBuffer;
    std::vector<Stock> m_stocks;
    std::vector<Day> m_dayRecords;    // each stock's, rising dates, one per date
    std::vector<Flow> m_flowRecords;  // the same
    std::vector<int32_t> m_dates;     // every date a stock has a day record on, rising
    std::vector<int32_t> m_merged;
    std::vector<int32_t> m_period;  // the period's trading days, rising
    std::shared_ptr<DailyArena> m_arena;
    std::vector<KeptBase> m_bases;  // of the stock being made
};
