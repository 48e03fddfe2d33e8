// Building the daily series of a run: one stock's days while ComputeStock
// sums its flows, and the per-day totals of a block or of the whole market
// from the days of their stocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "engine/daily_arena.h"
#include "engine/daily_series.h"
#include "engine/host_record_fields.h"
#include "engine/prefetch.h"
#include "engine/stock_days.h"

// One stock's days, added in the order the period sums add their flows, and
// kept in the arena of the run.
class StockDailyBuilder {
public:
    // Starts a stock of at most `maxDays` days whose day records are a
    // rising run of dates (RisingDates) or not. The days are written in
    // place, in room for `maxDays` in this builder's arena, which the days
    // handed out share.
    void Start(size_t maxDays, bool rising);
    // Writes a stock's days through its own copy of the builder's cursor, so
    // that a loop adding a day per record keeps it in registers: the
    // builder's members, updated with every day, were read back after each
    // day's stores. Taken by Days() after Start (kRising as Start was told)
    // and handed back by Commit before Finish; the builder adds nothing in
    // between. On rising runs each day added is a distinct day of the
    // period, so the room Start made is never outgrown and no day tests for
    // it (32-bit code has too few registers to spare for the test).
    template <bool kRising>
    class Writer {
    public:
        // A day with a day record at `daySlot` of `days`, given the flow
        // record's volumes and the day record's open and close as read.
        void AddPriced(int32_t date, float inVolume, float outVolume, float open, float close,
                       const unsigned char* days, int daySlot) {
            // Copies only: what the day's figures are is worked out on request.
            KeptDay& d = Next(date, inVolume, outVolume);
            d.open = open;
            d.close = close;
            d.volume = FloatAt(DaySlot(days, daySlot) + offsetof(HostDayRecord, volume));
            if (kRising) {
                // The day record just below is that of the day kept before,
                // whose close is this day's base already: most days need
                // nothing more.
                if (daySlot - 1 != m_lastSlot) NoteRisingBase(d, days, daySlot);
                m_lastSlot = daySlot;
            } else {
                m_builder->m_daySlots.push_back(daySlot);  // bases found in Finish
            }
        }
        // A day without a day record: no prices, no volume.
        void AddUnpriced(int32_t date, float inVolume, float outVolume) {
            KeptDay& d = Next(date, inVolume, outVolume);
            d.open = d.close = d.volume = 0.0f;
            if (kRising)
                m_lastSlot = kNoSlot;
            else
                m_builder->m_daySlots.push_back(-1);
        }

    private:
        friend class StockDailyBuilder;
        static constexpr int kNoSlot = -2;  // no slot's next is a slot
        static constexpr std::ptrdiff_t kPrefetchBytes = 512;
        // The run's dates rise from slot 0, so the latest earlier day record
        // is the nearest trading date below the slot.
        void NoteRisingBase(const KeptDay& d, const unsigned char* days, int daySlot) {
            int k = daySlot - 1;
            while (k >= 0 && !IsTradingDate(days, k)) --k;
            m_builder->NoteBase(&d, BaseClose(days, daySlot, k));
        }
        KeptDay& Next(int32_t date, float inVolume, float outVolume) {
            if (!kRising && m_next == m_end) m_builder->MakeRoom(m_next, m_end);
            // The room a few lines ahead is fetched before it is written: a
            // run writes megabytes of days once, no longer in any cache, and
            // the flow loop stalled on fetching each line for its stores.
            PrefetchAt(m_next, kPrefetchBytes, true);
            KeptDay& d = *m_next++;
            d.date = date;
            d.inVolume = inVolume;
            d.outVolume = outVolume;
            return d;
        }

        StockDailyBuilder* m_builder = nullptr;
        KeptDay* m_next = nullptr;
        KeptDay* m_end = nullptr;
        int m_lastSlot = kNoSlot;  // the day record of the day kept last, on rising runs
    };
    template <bool kRising>
    Writer<kRising> Days() {
        Writer<kRising> w;
        w.m_builder = this;
        w.m_next = m_next;
        w.m_end = m_end;
        return w;
    }
    template <bool kRising>
    void Commit(const Writer<kRising>& w) {
        m_next = w.m_next;
        m_end = w.m_end;
    }

    // A day whose flows the sums count, on its own: its date (YYYYMMDD), its
    // flow record and the day record's slot in `days` (-1 for none).
    void Add(int32_t date, const unsigned char* flow, const unsigned char* days, int daySlot) {
        if (m_rising)
            AddOne<true>(date, flow, days, daySlot);
        else
            AddOne<false>(date, flow, days, daySlot);
    }
    // The stock's amounts are all at `price` (a one-day period's end price).
    void TakeAmountsAt(double price) {
        m_atOnePrice = true;
        m_onePrice = price;
    }
    // Finds the bases of records not in a rising run, from the close of the
    // stock's latest day record dated before each day among `count` slots of
    // `days` (the day's own open when there is none), and hands out the
    // days; null when none was added.
    std::shared_ptr<const StockDays> Finish(const unsigned char* days, int count);

private:
    // A day record that can be a trading day: a month of 1 to 12, a day of
    // 1 to 31. Unwritten slots (all zero) and garbage dates never are.
    static bool IsTradingDate(const unsigned char* days, int k) {
        const unsigned char* time = DaySlot(days, k) + offsetof(HostDayRecord, time);
        const unsigned month = time[offsetof(HostTime, month)], day = time[offsetof(HostTime, day)];
        return month - 1u < 12u && day - 1u < 31u;
    }
    // Notes the base of kept day `d` unless it is the close of the day
    // kept before (+0 for the first).
    void NoteBase(const KeptDay* d, float base) {
        const float before = d == m_first ? 0.0f : d[-1].close;
        if (FloatBits(base) != FloatBits(before))
            m_bases.push_back(KeptBase{static_cast<uint32_t>(d - m_first), base});
    }
    // The close a day's change goes from: record `previous`'s, or, when the
    // records hold no earlier day (-1), the day's own open, as the period's
    // change takes its base from the start's open then.
    static float BaseClose(const unsigned char* days, int at, int previous) {
        return previous >= 0 ? FloatAt(DaySlot(days, previous) + offsetof(HostDayRecord, close))
                             : FloatAt(DaySlot(days, at) + offsetof(HostDayRecord, open));
    }
    // A host float's bits as they are, finite or not.
    static float FloatAt(const unsigned char* p) {
        float f;
        std::memcpy(&f, p, sizeof f);
        return f;
    }
    template <bool kRising>
    void AddOne(int32_t date, const unsigned char* flow, const unsigned char* days, int daySlot) {
        Writer<kRising> w = Days<kRising>();
        const float in = FloatAt(flow + offsetof(HostFlowRecord, inVolume));
        const float out = FloatAt(flow + offsetof(HostFlowRecord, outVolume));
        if (daySlot >= 0) {
            const unsigned char* day = DaySlot(days, daySlot);
            w.AddPriced(date, in, out, FloatAt(day + offsetof(HostDayRecord, open)),
                        FloatAt(day + offsetof(HostDayRecord, close)), days, daySlot);
        } else {
            w.AddUnpriced(date, in, out);
        }
        Commit(w);
    }
    // Room for twice the days when more come than Start made room for
    // (which the callers' counts rule out), the cursor `next` and `end`
    // moved to it.
    void MakeRoom(KeptDay*& next, KeptDay*& end);

    bool m_rising = false;
    bool m_atOnePrice = false;
    double m_onePrice = 0.0;
    std::shared_ptr<DailyArena> m_arena;  // every stock's days this builder handed out
    KeptDay* m_first = nullptr;           // the stock's room in the arena
    KeptDay* m_next = nullptr;
    KeptDay* m_end = nullptr;
    std::vector<KeptBase> m_bases;                  // the notes of the stock's bases
    std::vector<int> m_daySlots;                    // per day added, -1 for none; not rising only
    std::vector<std::pair<int64_t, int>> m_byDate;  // (date key, slot) of valid day records
};

// Per-day sums over stock series, held in doubles until Finish: a block's
// over its member entries, the market's over distinct stocks.
class DailyTotals {
public:
    void Clear() { m_days.clear(); }
    void Add(const StockDays& stock);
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
    bool HasEveryDate(const StockDays& stock) const;
    void AddMissingDates(const StockDays& stock);

    std::vector<Day> m_days;  // rising dates
    std::vector<Day> m_merged;
};
