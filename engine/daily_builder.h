// Building the daily series of a run: one stock's while ComputeStock sums its
// flows, and the per-day totals of a block or of the whole market from the
// series of their stocks.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/daily_series.h"

// One stock's days, added in the order the period sums add their flows; the
// buffers are kept from stock to stock.
class StockDailyBuilder {
public:
    void Clear();
    // A day whose flows the sums count: its date (YYYYMMDD), the flow
    // record's volumes, the day record's slot in `days` (-1 for none) and the
    // price its amounts are taken at.
    void Add(int32_t date, double inVolume, double outVolume, const unsigned char* days,
             int daySlot, double price);
    // Fills each day's change from the close of the stock's latest day record
    // dated before it among `count` slots of `days` (from the day's own open
    // when there is none; `rising`: the slots are a rising run of dates,
    // RisingDates) and hands out the series; null when no day was added.
    std::shared_ptr<const DailySeries> Finish(const unsigned char* days, int count, bool rising);

private:
    DailySeries m_series;
    std::vector<int> m_daySlots;                    // per entry, -1 for none
    std::vector<std::pair<int64_t, int>> m_byDate;  // (date key, slot) of valid day records
};

// Per-day sums over stock series, held in doubles until Finish: a block's
// over its member entries, the market's over distinct stocks.
class DailyTotals {
public:
    void Clear() { m_days.clear(); }
    void Add(const DailySeries& series);
    // The totals as a series: close 0, the change the mean of the changes of
    // the stocks that had a priced day record that day.
    DailySeries Finish() const;

private:
    struct Day {
        int32_t date = 0;
        int changeCount = 0;
        double changeSum = 0, volume = 0, inVolume = 0, outVolume = 0, inAmount = 0, outAmount = 0,
               netVolume = 0, netAmount = 0;
    };
    bool HasEveryDate(const DailySeries& series) const;
    void AddMissingDates(const DailySeries& series);

    std::vector<Day> m_days;  // rising dates
    std::vector<Day> m_merged;
};
