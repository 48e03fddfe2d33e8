// One member entry: four host requests and the period values of the stock.
#include <algorithm>
#include <memory>
#include <new>
#include <tuple>

#include "engine/day_index.h"
#include "engine/flow_statistics.h"
#include "engine/flow_workspace.h"
#include "engine/host_record_fields.h"
#include "engine/member_entry.h"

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

// The flows of a period of at least one day: every day from the start to the
// day before the end, the day's flow record volumes and, when the day also
// has a day record, the amounts at its mean price. A day without a flow
// record adds 0 and p * 0, which leave the sums as they are (they start at
// +0 and never become -0), so such a day is passed over.
void FlowSums(const FlowPlan& plan, const unsigned char* days, const DayIndex& dayIndex,
              const unsigned char* flows, const DayIndex& flowIndex, StockFlowItem& s) {
    double inVolume = 0.0, outVolume = 0.0, inAmount = 0.0, outAmount = 0.0;
    auto add = [&](int f, int k) {
        const double in = FlowIn(flows, f);
        const double out = FlowOut(flows, f);
        inVolume += in;
        outVolume += out;
        if (k >= 0) {
            const double p = (DayClose(days, k) + DayOpen(days, k)) * 0.5;
            inAmount += p * in;
            outAmount += p * out;
        }
    };
    const int* flowCells = flowIndex.ExactCells();
    const int* dayCells = dayIndex.ExactCells();
    if (flowCells && dayCells && plan.flowSlots.size() == plan.flowDays.size()) {
        // Host-ordered records: one table read per day and kind.
        constexpr int bits = DayIndex::DayBits();
        for (int slot : plan.flowSlots) {
            const int f = flowCells[slot];
            if (f < 0) continue;
            const int k = dayCells[slot];
            add(f >> bits, k < 0 ? -1 : k >> bits);
        }
    } else {
        for (const PlanDay& day : plan.flowDays) {
            const int f = flowIndex.FindExact(day);
            if (f >= 0) add(f, dayIndex.FindExact(day));
        }
    }
    s.dInVolume = inVolume;
    s.dOutVolume = outVolume;
    s.dInAmount = inAmount;
    s.dOutAmount = outAmount;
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
        w.flows.assign(static_cast<size_t>(n) * sizeof(HostFlowRecord), 0);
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

        const unsigned char* days = w.days.data();
        const unsigned char* flows = w.flows.data();
        w.dayIndex.Build(RecordKind::Day, days, n, plan);
        w.flowIndex.Build(RecordKind::Flow, flows, n, plan);
        const DayIndex& dayIndex = w.dayIndex;
        const DayIndex& flowIndex = w.flowIndex;

        // First record and base price.
        int first = -1;
        double base = 0.0;
        if (int i = dayIndex.FindExact(plan.dayBeforeStart); i >= 0) {
            first = i + 1;
            base = DayClose(days, i);
        } else if (int i = dayIndex.FindExact(plan.start); i >= 0) {
            first = i;
            base = DayOpen(days, i) > 0 ? DayOpen(days, i) : DayClose(days, i);
        } else if (int i = FirstRecordInPeriod(days, written, plan); i >= 0) {
            first = i;
            base = DayOpen(days, i) > 0 ? DayOpen(days, i) : DayClose(days, i);
        }

        // Last record and end price.
        int last = -1;
        double endPrice = 0.0;
        bool exact = false;
        if (int i = dayIndex.FindExact(plan.end); i >= 0) {
            last = i;
            endPrice = DayClose(days, i) > 0 ? DayClose(days, i) : DayOpen(days, i);
        } else if (int j = dayIndex.Find(plan.dayBeforeEnd, exact); exact) {
            last = j;
            endPrice = DayClose(days, j);
        } else if (j != -1 && j <= written &&
                   !(plan.startTime > plan.MidnightOf(DayRecordDate(days, j)))) {
            last = j;
            endPrice = DayClose(days, j);
        }

        s.dPrice = HostFloatAt(quote + offsetof(HostQuoteRecord, price));
        if (first != -1 && first <= last) {
            double volume = 0.0;
            for (int k = first; k <= last; ++k) volume += DayVolume(days, k);
            s.dVolume = volume;
        }
        if (s.dFloatShares > 0) s.dTurnover = s.dVolume * 100 / s.dFloatShares;
        if (base > 0 && endPrice > 0) s.dChange = (endPrice - base) * 100 / base;

        if (plan.endDays > 0) {
            FlowSums(plan, days, dayIndex, flows, flowIndex, s);
        } else if (plan.endDays == 0) {
            if (int k = flowIndex.FindExact(plan.start); k >= 0) {
                s.dInVolume += FlowIn(flows, k);
                s.dOutVolume += FlowOut(flows, k);
            }
            s.dInAmount += endPrice * s.dInVolume;
            s.dOutAmount += endPrice * s.dOutVolume;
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
