// Building the daily series of a run: one stock's while ComputeStock sums its
// flows, and the per-day totals of a block or of the whole market from the
// series of their stocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/daily_arena.h"
#include "engine/daily_series.h"
#include "engine/host_record_fields.h"

// One stock's days, added in the order the period sums add their flows.
class StockDailyBuilder {
public:
    // Starts a stock of at most `maxDays` days whose day records are a
    // rising run of dates (RisingDates) or not. A rising run's series is
    // written in place, in room for `maxDays`; any other goes through a
    // buffer kept from stock to stock and is copied out at its size. Both
    // are kept in this builder's arena, which the series handed out share.
    void Start(size_t maxDays, bool rising);
    // A day whose flows the sums count: its date (YYYYMMDD), the flow
    // record's volumes, the day record's slot in `days` (-1 for none) and the
    // price its amounts are taken at.
    void Add(int32_t date, double inVolume, double outVolume, const unsigned char* days,
             int daySlot, double price) {
        // Written in place: a copy made on the stack would be read back
        // right after its last field was stored, which stalls the processor.
        DailyFlow& d = m_target->emplace_back();
        d.date = date;
        d.inVolume = static_cast<float>(inVolume);
        d.outVolume = static_cast<float>(outVolume);
        d.netVolume = static_cast<float>(inVolume - outVolume);
        // The same products the period sums add.
        const double inAmount = price * inVolume, outAmount = price * outVolume;
        d.inAmount = static_cast<float>(inAmount);
        d.outAmount = static_cast<float>(outAmount);
        d.netAmount = static_cast<float>(inAmount - outAmount);
        if (daySlot >= 0) {
            d.close = static_cast<float>(DayClose(days, daySlot));
            d.volume = static_cast<float>(DayVolume(days, daySlot));
            if (m_rising) d.changePercent = RisingRunChange(days, daySlot);
        }
        if (!m_rising) m_daySlots.push_back(daySlot);
    }
    // Fills in the changes of records not in a rising run, from the close of
    // the stock's latest day record dated before each day among `count`
    // slots of `days` (from the day's own open when there is none), and hands
    // out the series; null when no day was added.
    std::shared_ptr<const DailySeries> Finish(const unsigned char* days, int count);

private:
    // A day record that can be a trading day: a month of 1 to 12, a day of
    // 1 to 31. Unwritten slots (all zero) and garbage dates never are.
    static bool IsTradingDate(const unsigned char* days, int k) {
        const unsigned char* time = DaySlot(days, k) + offsetof(HostDayRecord, time);
        const unsigned month = time[offsetof(HostTime, month)], day = time[offsetof(HostTime, day)];
        return month - 1u < 12u && day - 1u < 31u;
    }
    // The change of day record `at` from the close of record `previous`, or,
    // when the records hold no earlier day (-1), from its own open, as the
    // period's change takes its base from the start's open then; 0 without
    // a positive price to go from.
    static float ChangePercent(const unsigned char* days, int at, int previous) {
        const double close = DayClose(days, at);
        const double base = previous >= 0 ? DayClose(days, previous) : DayOpen(days, at);
        if (!(close > 0) || !(base > 0)) return 0.0f;
        return static_cast<float>((close - base) * 100 / base);
    }
    static float RisingRunChange(const unsigned char* days, int slot) {
        // The run's dates rise from slot 0, so the latest earlier day record
        // is the nearest trading date below the slot.
        int k = slot - 1;
        while (k >= 0 && !IsTradingDate(days, k)) --k;
        return ChangePercent(days, slot, k);
    }

    // A series in the arena: no destructor is ever run on it, as freeing
    // its days is the arena's going.
    DailySeries* NewSeries();

    bool m_rising = false;
    std::shared_ptr<DailyArena> m_arena;  // every series this builder handed out
    DailySeries* m_inPlace = nullptr;     // a rising run's series, in the arena
    DailySeries m_buffer;                 // any other's
    DailySeries* m_target = &m_buffer;
    std::vector<int> m_daySlots;                    // per entry of m_buffer, -1 for none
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
