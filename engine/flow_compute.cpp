// One member entry: four host requests and the period values of the stock.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <tuple>

#include "engine/daily_builder.h"
#include "engine/day_index.h"
#include "engine/flow_extras.h"
#include "engine/flow_statistics.h"
#include "engine/flow_workspace.h"
#include "engine/host_record_fields.h"
#include "engine/member_entry.h"
#include "engine/rising_dates.h"
#include "engine/stock_days.h"

namespace {

bool DateAfter(const RecordDate& a, const RecordDate& b) {
    return std::tie(a.year, a.month, a.day) > std::tie(b.year, b.month, b.day);
}

// The first record of the period when neither the day before the start nor
// the start itself has a record: the lowest slot among those the host wrote
// dated after the start date and not after the end date.
int FirstRecordInPeriod(const unsigned char* days, int written, const FlowPlan& plan) {
    for (int k = 0; k < written; ++k) {
        const RecordDate d = DayRecordDate(days, k);
        if (DateAfter(d, plan.startDate) && !DateAfter(d, plan.endDate)) return k;
    }
    return -1;
}

// Unwritten slots must read as zero. Of a flow record the computation reads
// only the date and the two volumes, so only those are cleared (clearing all
// 120 bytes of each slot costs more than the rest of the flow work). They are
// cleared during and right after a stock's computation, while the slots are
// still in the cache; a computation cut short leaves the flag down, and the
// next one clears first.
void ClearFlowFields(FlowWorkspace& w, int from) {
    const int slots = static_cast<int>(w.flows.size() / sizeof(HostFlowRecord));
    for (int k = std::max(from, 0); k < slots; ++k) ClearFlowSlotIfSet(w.flows.data(), k);
    w.flowFieldsClear = true;
}

// The flow buffer for n records with those fields zero; new slots start
// zeroed.
void PrepareFlowBuffer(FlowWorkspace& w, int n) {
    if (!w.flowFieldsClear) ClearFlowFields(w, 0);
    w.flows.resize(static_cast<size_t>(n) * sizeof(HostFlowRecord), 0);
    w.flowFieldsClear = false;
}

// Sums of the flows of a period of at least one day, added day by day in
// date order: a day's flow record volumes and, when the day also has a day
// record, the amounts at its mean price. A day without a flow record adds 0
// and p * 0, which leave the sums as they are (they start at +0 and never
// become -0), so such a day is passed over. With kKeep each day added is also
// a day of the stock's series, from the figures the sums read (on rising runs
// when kRising); without, the loop has no test for it.
template <bool kKeep, bool kRising>
class FlowSummer {
public:
    explicit FlowSummer(StockDailyBuilder* daily) : m_daily(daily) {
        if (kKeep) m_days = daily->Days<kRising>();
    }

    // A flow slot, and the slot in `days` of the day record of the same day
    // or -1.
    void Add(const unsigned char* flow, const unsigned char* days, int daySlot) {
        float inBits, outBits;
        std::memcpy(&inBits, flow + offsetof(HostFlowRecord, inVolume), sizeof inBits);
        std::memcpy(&outBits, flow + offsetof(HostFlowRecord, outVolume), sizeof outBits);
        const double in = HostFigure(inBits), out = HostFigure(outBits);
        m_inVolume += in;
        m_outVolume += out;
        if (daySlot >= 0) {
            const unsigned char* day = DaySlot(days, daySlot);
            float openBits, closeBits;
            std::memcpy(&openBits, day + offsetof(HostDayRecord, open), sizeof openBits);
            std::memcpy(&closeBits, day + offsetof(HostDayRecord, close), sizeof closeBits);
            const double p = (HostFigure(closeBits) + HostFigure(openBits)) * 0.5;
            m_inAmount += p * in;
            m_outAmount += p * out;
            m_traded += p * HostFloatAt(day + offsetof(HostDayRecord, volume));
            if (kKeep)
                m_days.AddPriced(static_cast<int32_t>(FlowRecordKey(flow)), inBits, outBits,
                                 openBits, closeBits, days, daySlot);
        } else if (kKeep) {
            m_days.AddUnpriced(static_cast<int32_t>(FlowRecordKey(flow)), inBits, outBits);
        }
    }

    void StoreIn(StockFlowItem& s) {
        s.dInVolume = m_inVolume;
        s.dOutVolume = m_outVolume;
        s.dInAmount = m_inAmount;
        s.dOutAmount = m_outAmount;
        if (kKeep) m_daily->Commit(m_days);
        s.dTradedAmount = m_traded;
    }

private:
    StockDailyBuilder* m_daily;
    StockDailyBuilder::Writer<kRising> m_days;
    double m_inVolume = 0.0, m_outVolume = 0.0, m_inAmount = 0.0, m_outAmount = 0.0;
    double m_traded = 0.0;
};

// The volume of the day records first to last, added in slot order; empty
// when first is -1 or after last. It can be added a slot at a time beside
// other sums, so that the processor overlaps the two chains of additions.
class VolumeSum {
public:
    VolumeSum(const unsigned char* days, int first, int last)
        : m_next(DaySlot(days, std::max(first, 0))),
          m_end(first != -1 && first <= last ? DaySlot(days, last + 1) : m_next) {}
    void Step() {
        if (m_next < m_end) Add();
    }
    double Finish() {
        while (m_next < m_end) Add();
        return m_sum;
    }

private:
    void Add() {
        m_sum += HostFloatAt(m_next + offsetof(HostDayRecord, volume));
        m_next += sizeof(HostDayRecord);
    }

    const unsigned char* m_next;
    const unsigned char* m_end;
    double m_sum = 0.0;
};

// The flows of every day from the start to the day before the end, found
// through the tables.
template <bool kKeep>
void FlowSums(const FlowPlan& plan, const unsigned char* days, const DayIndex& dayIndex,
              const unsigned char* flows, const DayIndex& flowIndex, VolumeSum& /*volume*/,
              StockDailyBuilder* daily, StockFlowItem& s) {
    FlowSummer<kKeep, false> sums(daily);
    const int* flowCells = flowIndex.ExactCells();
    const int* dayCells = dayIndex.ExactCells();
    if (flowCells && dayCells && plan.flowSlots.size() == plan.flowDays.size()) {
        // Host-ordered records: one table read per day and kind.
        constexpr int bits = DayIndex::DayBits();
        for (int slot : plan.flowSlots) {
            const int f = flowCells[slot];
            if (f < 0) continue;
            const int k = dayCells[slot];
            sums.Add(FlowSlot(flows, f >> bits), days, k < 0 ? -1 : k >> bits);
        }
    } else {
        for (const PlanDay& day : plan.flowDays) {
            const int f = flowIndex.FindExact(day);
            if (f < 0) continue;
            const int k = dayIndex.FindExact(day);
            sums.Add(FlowSlot(flows, f), days, k);
        }
    }
    sums.StoreIn(s);
}

// The same sums on rising runs, whose slots are in date order and hold each
// date once: the flow slots dated within the period's days are walked in slot
// order, each matched with its day of the period (those rise too) and with
// the day record of its date. The volume is added alongside.
template <bool kKeep>
void FlowSums(const FlowPlan& plan, const unsigned char* days, const RisingDates& dayRun,
              const unsigned char* flows, const RisingDates& flowRun, VolumeSum& volume,
              StockDailyBuilder* daily, StockFlowItem& s) {
    FlowSummer<kKeep, true> sums(daily);
    const std::vector<int32_t>& flowKeys = plan.flowKeys32;
    const std::vector<int64_t>& dayKeys = plan.flowDayRecordKeys;
    const std::vector<uint32_t>& dayDates = plan.flowDayRecordDates;
    if (!flowKeys.empty()) {
        const int32_t lastDay = flowKeys.back();
        const int daySlots = dayRun.Size(), flowSlots = flowRun.Size();
        size_t t = 0;
        int k = dayRun.FirstNotBefore(dayKeys.front());
        int f = flowRun.FirstNotBefore(flowKeys.front());
        // A sound host writes both kinds for the same days, so the day slot
        // of a flow slot is usually the last match's distance away.
        int offset = k - f;
        for (const unsigned char* flow = FlowSlot(flows, f); f < flowSlots;
             ++f, flow += sizeof(HostFlowRecord)) {
            volume.Step();
            int32_t key;
            std::memcpy(&key, flow + offsetof(HostFlowRecord, date), sizeof key);
            if (key > lastDay) break;
            while (flowKeys[t] < key) ++t;  // stops at lastDay at the latest
            if (flowKeys[t] != key) continue;
            int day = f + offset;
            if (day >= k && day < daySlots && DayRecordDate32(DaySlot(days, day)) == dayDates[t]) {
                k = day;
            } else {
                while (k < daySlots && DayRecordKey(days, k) < dayKeys[t]) ++k;
                day = k < daySlots && DayRecordKey(days, k) == dayKeys[t] ? k : -1;
                if (day >= 0) offset = day - f;
            }
            sums.Add(flow, days, day);
        }
    }
    sums.StoreIn(s);
}

// Every period value of the stock from its day and flow records, the searches
// answered by `days` and `flows` (DayIndex tables, or RisingDates runs).
template <typename Dates>
void PeriodValues(const FlowPlan& plan, const unsigned char* dayRecords, int written,
                  const Dates& days, const unsigned char* flowRecords, const Dates& flows,
                  StockDailyBuilder* daily, StockFlowItem& s) {
    // First record and base price.
    int first = -1;
    double base = 0.0;
    if (int i = days.FindExact(plan.dayBeforeStart); i >= 0) {
        first = i + 1;
        base = DayClose(dayRecords, i);
    } else if (int i = days.FindExact(plan.start); i >= 0) {
        first = i;
        base = DayOpen(dayRecords, i) > 0 ? DayOpen(dayRecords, i) : DayClose(dayRecords, i);
    } else if (int i = FirstRecordInPeriod(dayRecords, written, plan); i >= 0) {
        first = i;
        base = DayOpen(dayRecords, i) > 0 ? DayOpen(dayRecords, i) : DayClose(dayRecords, i);
    }

    // Last record and end price.
    int last = -1;
    double endPrice = 0.0;
    bool exact = false;
    if (int i = days.FindExact(plan.end); i >= 0) {
        last = i;
        endPrice = DayClose(dayRecords, i) > 0 ? DayClose(dayRecords, i) : DayOpen(dayRecords, i);
    } else if (int j = days.Find(plan.dayBeforeEnd, exact); exact) {
        last = j;
        endPrice = DayClose(dayRecords, j);
    } else if (j != -1 && j <= written &&
               !(plan.startTime > plan.MidnightOf(DayRecordDate(dayRecords, j)))) {
        last = j;
        endPrice = DayClose(dayRecords, j);
    }

    VolumeSum volume(dayRecords, first, last);
    if (plan.endDays > 0) {
        if (daily)
            FlowSums<true>(plan, dayRecords, days, flowRecords, flows, volume, daily, s);
        else
            FlowSums<false>(plan, dayRecords, days, flowRecords, flows, volume, daily, s);
    }
    s.dVolume = volume.Finish();
    if (s.dFloatShares > 0) s.dTurnover = s.dVolume * 100 / s.dFloatShares;
    if (base > 0 && endPrice > 0) s.dChange = (endPrice - base) * 100 / base;

    if (plan.endDays == 0) {
        if (int k = flows.FindExact(plan.start); k >= 0) {
            s.dInVolume += FlowIn(flowRecords, k);
            s.dOutVolume += FlowOut(flowRecords, k);
            if (int day = days.FindExact(plan.start); day >= 0)
                s.dTradedAmount = endPrice * DayVolume(dayRecords, day);
            // The one day's amounts are at the end price, as the period's.
            if (daily) {
                daily->Add(static_cast<int32_t>(FlowRecordKey(flowRecords, k)),
                           FlowSlot(flowRecords, k), dayRecords, days.FindExact(plan.start));
                daily->TakeAmountsAt(endPrice);
            }
        }
        s.dInAmount += endPrice * s.dInVolume;
        s.dOutAmount += endPrice * s.dOutVolume;
    }
}

// Room for a stock's series on rising runs: at most one day per day of the
// period's flow days, as the slots rise strictly and each matches its own
// day (one for a one-day period). The room not used goes back at once, so
// a bound costs nothing where counting the slots would cost two searches.
size_t RisingFlowDays(const FlowPlan& plan) {
    if (plan.endDays == 0) return 1;
    if (plan.endDays < 0) return 0;
    return plan.flowKeys.size();
}

}  // namespace

StockFlowItem* CFlowStatistics::ComputeStock(HostDataFunc data, const char* code, short market,
                                             const char* name, const CTime& start,
                                             const CTime& dataEnd, const CTime& end) {
    try {
        if (!m_work) m_work.reset(new FlowWorkspace());
        FlowWorkspace& w = *m_work;
        if (!w.hasPlan || !w.plan.Matches(start, dataEnd, end)) {
            w.plan = MakeFlowPlan(start, dataEnd, end);
            w.hasPlan = true;
        }
        const FlowPlan& plan = w.plan;

        std::unique_ptr<StockFlowItem> item(new StockFlowItem());
        CopyEntryText(item->szName, name, block_list::kEntryNameBytes);
        CopyEntryText(item->szCode, code, block_list::kEntryCodeBytes);
        item->nMarket = market;
        if (data == nullptr || !plan.request) return item.release();

        const int n = plan.recordCount;
        const HostTime none{};
        w.days.assign(static_cast<size_t>(n) * sizeof(HostDayRecord), 0);
        PrepareFlowBuffer(w, n);
        unsigned char quote[sizeof(HostQuoteRecord)] = {};
        unsigned char capital[sizeof(HostCapitalRecord)] = {};
        // The host gets our terminated copy of the code, never the list's bytes.
        int written = data(item->szCode, market, kRequestDayRecords, w.days.data(), n, none,
                           plan.dataEndDate, 1, 0);
        data(item->szCode, market, kRequestFlowRecords, w.flows.data(), n, none, plan.dataEndDate,
             1, 0);
        data(item->szCode, market, kRequestQuote, quote, 1, none, none, 1, 0);
        data(item->szCode, market, kRequestCapital, capital, 1, none, none, 1, 0);
        written = std::clamp(written, 0, n);

        StockFlowItem& s = *item;
        s.dFloatShares = HostFloatAt(capital + offsetof(HostCapitalRecord, floatShares));

        s.dPrice = HostFloatAt(quote + offsetof(HostQuoteRecord, price));

        const unsigned char* days = w.days.data();
        unsigned char* flows = w.flows.data();
        StockDailyBuilder* daily = m_keepDaily ? &w.daily : nullptr;
        // A sound host's buffers are rising runs, searched directly; any
        // other buffer is searched through the tables. Flow slots before the
        // flow searches' first day are cleared as they are read.
        int clearedFlows = 0;
        if (plan.flowDaysRising &&
            w.flowDates.ReadFlowsClearingUnused(flows, n, plan.flowProbes, plan.flowsUsedFrom,
                                                clearedFlows) &&
            w.dayDates.Read(RecordKind::Day, days, n, plan.dayProbes)) {
            if (daily) daily->Start(RisingFlowDays(plan), true);
            PeriodValues(plan, days, written, w.dayDates, flows, w.flowDates, daily, s);
            if (daily) s.daily = daily->Finish(days, n);
        } else {
            w.dayIndex.Build(RecordKind::Day, days, n, plan);
            w.flowIndex.Build(RecordKind::Flow, flows, n, plan);
            if (daily) daily->Start(plan.flowDays.size() + 1, false);
            PeriodValues(plan, days, written, w.dayIndex, flows, w.flowIndex, daily, s);
            if (daily) s.daily = daily->Finish(days, n);
        }
        ClearFlowFields(w, clearedFlows);

        s.dNetVolume = s.dInVolume - s.dOutVolume;
        s.dNetAmount = s.dInAmount - s.dOutAmount;
        if (s.dPrice > 0 && s.dFloatShares > 0)
            s.dNetAmountRatio = s.dNetAmount * 10000 / (s.dPrice * s.dFloatShares);
        if (s.dFloatShares > 0) s.dNetVolumeRatio = s.dNetVolume * 10000 / s.dFloatShares;
        if (m_keepExtras) CompleteStockExtras(s);
        return item.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool FindDayRecord(const CTime& day, const HostDayRecord* records, int count, int& index) {
    const LocalDate d = day.GetLocalDate();
    bool exact = false;
    index = BackwardSearch(RecordKind::Day, reinterpret_cast<const unsigned char*>(records),
                           records ? count : 0, RecordDate{d.year, d.month, d.day}, exact);
    return exact;
}

bool FindFlowRecord(const CTime& day, const HostFlowRecord* records, int count, int& index) {
    const LocalDate d = day.GetLocalDate();
    bool exact = false;
    index = BackwardSearch(RecordKind::Flow, reinterpret_cast<const unsigned char*>(records),
                           records ? count : 0, RecordDate{d.year, d.month, d.day}, exact);
    return exact;
}
