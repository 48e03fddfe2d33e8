// One member entry: four host requests and the period values of the stock.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <tuple>

#include "engine/day_index.h"
#include "engine/flow_statistics.h"
#include "engine/flow_workspace.h"
#include "engine/host_record_fields.h"
#include "engine/member_entry.h"
#include "engine/rising_dates.h"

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
// only the date and the two volumes, so those are cleared in every slot the
// buffer keeps from the stock before (clearing all 120 bytes of each costs
// more than the rest of the flow work); new slots start zeroed.
static_assert(offsetof(HostFlowRecord, outVolume) ==
                  offsetof(HostFlowRecord, inVolume) + sizeof(float),
              "the two volumes are cleared as one span");
void ClearFlowFields(std::vector<unsigned char>& flows, int n) {
    const size_t kept = std::min(flows.size() / sizeof(HostFlowRecord), static_cast<size_t>(n));
    flows.resize(static_cast<size_t>(n) * sizeof(HostFlowRecord), 0);
    unsigned char* slot = flows.data();
    for (size_t k = 0; k < kept; ++k, slot += sizeof(HostFlowRecord)) {
        std::memset(slot + offsetof(HostFlowRecord, date), 0, sizeof(int32_t));
        std::memset(slot + offsetof(HostFlowRecord, inVolume), 0, 2 * sizeof(float));
    }
}

// Sums of the flows of a period of at least one day, added day by day in
// date order: a day's flow record volumes and, when the day also has a day
// record, the amounts at its mean price. A day without a flow record adds 0
// and p * 0, which leave the sums as they are (they start at +0 and never
// become -0), so such a day is passed over.
class FlowSummer {
public:
    FlowSummer(const unsigned char* days, const unsigned char* flows)
        : m_days(days), m_flows(flows) {}

    // Flow slot f, and day slot k of the same day or -1.
    void Add(int f, int k) {
        const double in = FlowIn(m_flows, f);
        const double out = FlowOut(m_flows, f);
        m_inVolume += in;
        m_outVolume += out;
        if (k >= 0) {
            const double p = (DayClose(m_days, k) + DayOpen(m_days, k)) * 0.5;
            m_inAmount += p * in;
            m_outAmount += p * out;
        }
    }

    void StoreIn(StockFlowItem& s) const {
        s.dInVolume = m_inVolume;
        s.dOutVolume = m_outVolume;
        s.dInAmount = m_inAmount;
        s.dOutAmount = m_outAmount;
    }

private:
    const unsigned char* m_days;
    const unsigned char* m_flows;
    double m_inVolume = 0.0, m_outVolume = 0.0, m_inAmount = 0.0, m_outAmount = 0.0;
};

// The volume of the day records first to last, added in slot order; empty
// when first is -1 or after last. It can be added a slot at a time beside
// other sums, so that the processor overlaps the two chains of additions.
class VolumeSum {
public:
    VolumeSum(const unsigned char* days, int first, int last)
        : m_days(days), m_next(first), m_end(first != -1 && first <= last ? last + 1 : first) {}
    void Step() {
        if (m_next < m_end) m_sum += DayVolume(m_days, m_next++);
    }
    double Finish() {
        while (m_next < m_end) m_sum += DayVolume(m_days, m_next++);
        return m_sum;
    }

private:
    const unsigned char* m_days;
    int m_next, m_end;
    double m_sum = 0.0;
};

// The flows of every day from the start to the day before the end, found
// through the tables.
void FlowSums(const FlowPlan& plan, const unsigned char* days, const DayIndex& dayIndex,
              const unsigned char* flows, const DayIndex& flowIndex, VolumeSum& /*volume*/,
              StockFlowItem& s) {
    FlowSummer sums(days, flows);
    const int* flowCells = flowIndex.ExactCells();
    const int* dayCells = dayIndex.ExactCells();
    if (flowCells && dayCells && plan.flowSlots.size() == plan.flowDays.size()) {
        // Host-ordered records: one table read per day and kind.
        constexpr int bits = DayIndex::DayBits();
        for (int slot : plan.flowSlots) {
            const int f = flowCells[slot];
            if (f < 0) continue;
            const int k = dayCells[slot];
            sums.Add(f >> bits, k < 0 ? -1 : k >> bits);
        }
    } else {
        for (const PlanDay& day : plan.flowDays) {
            const int f = flowIndex.FindExact(day);
            if (f >= 0) sums.Add(f, dayIndex.FindExact(day));
        }
    }
    sums.StoreIn(s);
}

// The same sums on rising runs, whose slots are in date order and hold each
// date once: the flow slots dated within the period's days are walked in slot
// order, each matched with its day of the period (those rise too) and with
// the day record of its date. The volume is added alongside.
void FlowSums(const FlowPlan& plan, const unsigned char* days, const RisingDates& dayDates,
              const unsigned char* flows, const RisingDates& flowDates, VolumeSum& volume,
              StockFlowItem& s) {
    FlowSummer sums(days, flows);
    const std::vector<int64_t>& flowKeys = plan.flowKeys;
    const std::vector<int64_t>& dayKeys = plan.flowDayRecordKeys;
    if (!flowKeys.empty()) {
        const int64_t lastDay = flowKeys.back();
        size_t t = 0;
        int k = dayDates.FirstNotBefore(dayKeys.front());
        for (int f = flowDates.FirstNotBefore(flowKeys.front()); f < flowDates.Size(); ++f) {
            volume.Step();
            const int64_t key = flowDates.KeyAt(f);
            if (key > lastDay) break;
            while (flowKeys[t] < key) ++t;  // stops at lastDay at the latest
            if (flowKeys[t] != key) continue;
            while (k < dayDates.Size() && dayDates.KeyAt(k) < dayKeys[t]) ++k;
            sums.Add(f, k < dayDates.Size() && dayDates.KeyAt(k) == dayKeys[t] ? k : -1);
        }
    }
    sums.StoreIn(s);
}

// Every period value of the stock from its day and flow records, the searches
// answered by `days` and `flows` (DayIndex tables, or RisingDates runs).
template <typename Dates>
void PeriodValues(const FlowPlan& plan, const unsigned char* dayRecords, int written,
                  const Dates& days, const unsigned char* flowRecords, const Dates& flows,
                  StockFlowItem& s) {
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
    if (plan.endDays > 0) FlowSums(plan, dayRecords, days, flowRecords, flows, volume, s);
    s.dVolume = volume.Finish();
    if (s.dFloatShares > 0) s.dTurnover = s.dVolume * 100 / s.dFloatShares;
    if (base > 0 && endPrice > 0) s.dChange = (endPrice - base) * 100 / base;

    if (plan.endDays == 0) {
        if (int k = flows.FindExact(plan.start); k >= 0) {
            s.dInVolume += FlowIn(flowRecords, k);
            s.dOutVolume += FlowOut(flowRecords, k);
        }
        s.dInAmount += endPrice * s.dInVolume;
        s.dOutAmount += endPrice * s.dOutVolume;
    }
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
        ClearFlowFields(w.flows, n);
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
        const unsigned char* flows = w.flows.data();
        // A sound host's buffers are rising runs, searched directly; any
        // other buffer is searched through the tables.
        if (plan.flowDaysRising && w.dayDates.Read(RecordKind::Day, days, n) &&
            w.flowDates.Read(RecordKind::Flow, flows, n)) {
            PeriodValues(plan, days, written, w.dayDates, flows, w.flowDates, s);
        } else {
            w.dayIndex.Build(RecordKind::Day, days, n, plan);
            w.flowIndex.Build(RecordKind::Flow, flows, n, plan);
            PeriodValues(plan, days, written, w.dayIndex, flows, w.flowIndex, s);
        }

        s.dNetVolume = s.dInVolume - s.dOutVolume;
        s.dNetAmount = s.dInAmount - s.dOutAmount;
        if (s.dPrice > 0 && s.dFloatShares > 0)
            s.dNetAmountRatio = s.dNetAmount * 10000 / (s.dPrice * s.dFloatShares);
        if (s.dFloatShares > 0) s.dNetVolumeRatio = s.dNetVolume * 10000 / s.dFloatShares;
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
