/*
 * Computes one stock's flow record slowly and plainly from raw host buffers. One path takes a span
 * of calendar time and makes its own requests; the other takes records fetched beforehand and a
 * list of trading days. Both sum volumes and amounts day by day, build the daily series from days
 * that have a flow record, and then derive the ratios. Share and streak come last because they
 * read the net amount, the traded amount and the series. Records are addressed by slot number,
 * with -1 for none, and nothing is kept between calls.
 */
#include "tests/native/flow_reference.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "engine/flow_plan.h"
#include "hostapi/host_records.h"

namespace {

const int64_t kOneDay = 86400;

// One NaN or infinity from the host would otherwise spread through the sums built on it.
double Finite(float f) { return std::isfinite(f) ? f : 0.0; }

// Copying the bytes out avoids reading a record through a pointer that may be misaligned. The slot
// is not checked, so k must lie from 0 to the buffer's count less one.
HostDayRecord DayAt(const unsigned char* records, int k) {
    HostDayRecord r;
    std::memcpy(&r, records + static_cast<size_t>(k) * sizeof r, sizeof r);
    return r;
}

HostFlowRecord FlowAt(const unsigned char* records, int k) {
    HostFlowRecord r;
    std::memcpy(&r, records + static_cast<size_t>(k) * sizeof r, sizeof r);
    return r;
}

// Needs n + 1 bytes at `out`. Clearing them first ends the text even when all n bytes are used and
// leaves the tail zero, which matters where records are compared as bytes. A null source gives an
// empty text.
void CopyBounded(char* out, const char* src, size_t n) {
    std::memset(out, 0, n + 1);
    if (!src) return;
    for (size_t k = 0; k < n && src[k]; ++k) out[k] = src[k];
}

bool Later(int y1, int m1, int d1, int y2, int m2, int d2) {
    if (y1 != y2) return y1 > y2;
    if (m1 != m2) return m1 > m2;
    return d1 > d2;
}

// An unfilled slot is all zero, so its month 0 rejects it. Days are checked against 31 whatever
// the month.
bool IsTradingDay(const HostDayRecord& r) {
    return r.time.month >= 1 && r.time.month <= 12 && r.time.day >= 1 && r.time.day <= 31;
}

// The close of the latest-dated day record before record `at`'s date, of
// several of that date the one in the highest slot; without one, record
// `at`'s own open.
double PreviousClose(const unsigned char* days, int n, int at) {
    const HostDayRecord day = DayAt(days, at);
    int best = -1;
    for (int k = 0; k < n; ++k) {
        const HostDayRecord r = DayAt(days, k);
        if (!IsTradingDay(r)) continue;
        if (!Later(day.time.year, day.time.month, day.time.day, r.time.year, r.time.month,
                   r.time.day))
            continue;
        if (best < 0) {
            best = k;
            continue;
        }
        const HostDayRecord b = DayAt(days, best);
        if (!Later(b.time.year, b.time.month, b.time.day, r.time.year, r.time.month, r.time.day))
            best = k;  // as late or later; equal dates: the later slot wins
    }
    return best < 0 ? Finite(DayAt(days, at).open) : Finite(DayAt(days, best).close);
}

// One day of the series: a flow record found for the day, the day record
// found for it (or -1) and the price its amounts are taken at.
DailyFlow ReferenceDay(int ymd, double in, double out, const unsigned char* days, int n, int dayAt,
                       double price) {
    DailyFlow d;
    d.date = ymd;
    d.inVolume = in;
    d.outVolume = out;
    d.netVolume = in - out;
    d.inAmount = price * in;
    d.outAmount = price * out;
    // Written as the difference of two products, not as price * netVolume, because rounding can
    // make the two differ in the last bits.
    d.netAmount = price * in - price * out;
    if (dayAt >= 0) {
        const HostDayRecord r = DayAt(days, dayAt);
        d.close = Finite(r.close);
        d.volume = Finite(r.volume);
        // With a previous close of 10 and a close of 11 the change is 10 percent. It is left alone
        // when either price is not positive.
        const double previous = PreviousClose(days, n, dayAt);
        if (Finite(r.close) > 0 && previous > 0)
            d.changePercent = (Finite(r.close) - previous) * 100 / previous;
    }
    return d;
}

int Ymd(const CTime& t) { return t.GetYear() * 10000 + t.GetMonth() * 100 + t.GetDay(); }

void Keep(StockFlowItem& s, DailySeries&& series) {
    if (!series.empty()) s.daily = std::make_shared<const StockDays>(std::move(series));
}

}  // namespace

// True means a record of that very date. Otherwise `index` gets the first slot from the back
// holding an earlier day of the same month, or -1; an earlier month never counts. With days 3, 5
// and 8 in slots 0 to 2, a search for the 6th returns false with index 1, and one for the 2nd
// gives -1. The scan stops at that earlier day, so slots are expected in rising date order.
bool ReferenceFindDayRecord(const CTime& day, const unsigned char* records, int count, int& index) {
    const int y = day.GetYear(), m = day.GetMonth(), d = day.GetDay();
    for (int k = count - 1; k >= 0; --k) {
        const HostDayRecord r = DayAt(records, k);
        if (r.time.year == y && r.time.month == m && r.time.day == d) {
            index = k;
            return true;
        }
        if (r.time.year == y && r.time.month == m && r.time.day < d) {
            index = k;
            return false;
        }
    }
    index = -1;
    return false;
}

bool ReferenceFindFlowRecord(const CTime& day, const unsigned char* records, int count,
                             int& index) {
    const int y = day.GetYear(), m = day.GetMonth(), d = day.GetDay();
    for (int k = count - 1; k >= 0; --k) {
        const HostFlowRecord r = FlowAt(records, k);
        // 20240305 splits into 2024, 3 and 5. An empty slot's date 0 gives month 0 and so matches
        // no day.
        const int ry = r.date / 10000, rm = (r.date / 100) % 100, rd = r.date % 100;
        if (ry == y && rm == m && rd == d) {
            index = k;
            return true;
        }
        if (ry == y && rm == m && rd < d) {
            index = k;
            return false;
        }
    }
    index = -1;
    return false;
}

// The period runs from start to end, while dataEnd sets how far the requested records reach. The
// early returns give a record with name, code and market filled in and no figures computed.
StockFlowItem ReferenceComputeStock(HostDataFunc data, const char* code, short market,
                                    const char* name, const CTime& start, const CTime& dataEnd,
                                    const CTime& end) {
    StockFlowItem s{};
    CopyBounded(s.szName, name, 8);
    CopyBounded(s.szCode, code, 6);
    s.nMarket = market;
    if (!data) return s;

    // 1. Record count.
    const int64_t d = (dataEnd - start) / kOneDay;
    if (d < 0) return s;
    int64_t n64;
    // A span of 0 days asks for 2 records, 5 days for 6, 30 days for 365 and 400 days for 800.
    if (d == 0)
        n64 = 2;
    else if (d <= 6)
        n64 = d + 1;
    else if (d <= 364)
        n64 = 365;
    else
        n64 = 2 * d;
    if (n64 > kMaxRequestRecords) return s;
    const int n = static_cast<int>(n64);

    // 2. Requests into zeroed buffers.
    std::vector<unsigned char> days(static_cast<size_t>(n) * sizeof(HostDayRecord), 0);
    std::vector<unsigned char> flows(static_cast<size_t>(n) * sizeof(HostFlowRecord), 0);
    HostQuoteRecord quote;
    HostCapitalRecord capital;
    std::memset(&quote, 0, sizeof quote);
    std::memset(&capital, 0, sizeof capital);
    const HostTime zero{};
    const HostTime endDate = dataEnd.ToHostDate();
    int r = data(s.szCode, market, 4, days.data(), n, zero, endDate, 1, 0);
    data(s.szCode, market, 31, flows.data(), n, zero, endDate, 1, 0);
    data(s.szCode, market, 104, &quote, 1, zero, zero, 1, 0);
    data(s.szCode, market, 105, &capital, 1, zero, zero, 1, 0);
    // The count is clamped because it bounds a loop over the buffer. The searches scan all n slots
    // instead, which works because zeroed slots match no date.
    r = std::max(0, std::min(r, n));

    // 3.
    s.dFloatShares = Finite(capital.floatShares);
    // 4.
    const int64_t e = (end - start) / kOneDay;

    // 5. First record and base price.
    int first = -1;
    double base = 0;
    int i = -1;
    // A record dated the day before start gives the base as its close, and the period begins in
    // the next slot. If that is past the last record, `first` exceeds `last` and no volume is
    // summed.
    if (ReferenceFindDayRecord(start - kOneDay, days.data(), n, i)) {
        first = i + 1;
        base = Finite(DayAt(days.data(), i).close);
    } else if (ReferenceFindDayRecord(start, days.data(), n, i)) {
        first = i;
        const HostDayRecord rec = DayAt(days.data(), i);
        base = Finite(rec.open) > 0 ? Finite(rec.open) : Finite(rec.close);
    } else {
        const int sy = start.GetYear(), sm = start.GetMonth(), sd = start.GetDay();
        const int ey = end.GetYear(), em = end.GetMonth(), ed = end.GetDay();
        // Neither day has a record, so the lowest slot dated after start and no later than end
        // opens the period.
        for (int k = 0; k < r; ++k) {
            const HostDayRecord rec = DayAt(days.data(), k);
            const int y = rec.time.year, m = rec.time.month, dd = rec.time.day;
            if (Later(y, m, dd, sy, sm, sd) && !Later(y, m, dd, ey, em, ed)) {
                first = k;
                base = Finite(rec.open) > 0 ? Finite(rec.open) : Finite(rec.close);
                break;
            }
        }
    }

    // 6. Last record and end price.
    int last = -1;
    double endPrice = 0;
    if (ReferenceFindDayRecord(end, days.data(), n, i)) {
        last = i;
        const HostDayRecord rec = DayAt(days.data(), i);
        endPrice = Finite(rec.close) > 0 ? Finite(rec.close) : Finite(rec.open);
    } else if (ReferenceFindDayRecord(end - kOneDay, days.data(), n, i)) {
        last = i;
        endPrice = Finite(DayAt(days.data(), i).close);
    } else {
        // `i` still holds what the search for the day before end left: the nearest earlier record
        // of that month, or -1. If end is the 10th and the month's latest record is the 8th, that
        // record closes the period.
        bool none = i == -1 || i > r;
        if (!none) {
            const HostDayRecord rec = DayAt(days.data(), i);
            none = start > CTime(rec.time.year, rec.time.month, rec.time.day);
        }
        if (!none) {
            last = i;
            endPrice = Finite(DayAt(days.data(), i).close);
        }
    }

    // 7 to 10.
    s.dPrice = Finite(quote.price);
    if (first != -1 && first <= last) {
        for (int k = first; k <= last; ++k) s.dVolume += Finite(DayAt(days.data(), k).volume);
    }
    if (s.dFloatShares > 0) s.dTurnover = s.dVolume * 100 / s.dFloatShares;
    if (base > 0 && endPrice > 0) s.dChange = (endPrice - base) * 100 / base;

    // 11. Flows, and each day they count as a day of the series.
    DailySeries series;
    if (e > 0) {
        // Flows are taken from start up to but not including end, whereas the volume above
        // includes the last record found.
        for (CTime t = start; t < end; t = t + kOneDay) {
            double in = 0, out = 0;
            int k = -1;
            const bool hasFlow = ReferenceFindFlowRecord(t, flows.data(), n, k);
            if (hasFlow) {
                const HostFlowRecord f = FlowAt(flows.data(), k);
                in = Finite(f.inVolume);
                out = Finite(f.outVolume);
            }
            s.dInVolume += in;
            s.dOutVolume += out;
            double p = 0;
            int dayAt = -1;
            if (ReferenceFindDayRecord(t, days.data(), n, k)) {
                const HostDayRecord rec = DayAt(days.data(), k);
                // The day's volumes are priced at the mean of open and close: 10 and 11 give 10.5.
                p = (Finite(rec.close) + Finite(rec.open)) * 0.5;
                s.dInAmount += p * in;
                s.dOutAmount += p * out;
                // A day without a flow record adds p * 0, nothing.
                if (hasFlow) s.dTradedAmount += p * Finite(rec.volume);
                dayAt = k;
            }
            // Without a day record `p` is 0 and `dayAt` is -1, so the day enters the series with
            // volumes but zero amounts.
            if (hasFlow) series.push_back(ReferenceDay(Ymd(t), in, out, days.data(), n, dayAt, p));
        }
    } else if (e == 0) {
        int k = -1;
        if (ReferenceFindFlowRecord(start, flows.data(), n, k)) {
            const HostFlowRecord f = FlowAt(flows.data(), k);
            s.dInVolume += Finite(f.inVolume);
            s.dOutVolume += Finite(f.outVolume);
            int dayAt = -1;
            // A failed search leaves the slot of an earlier day, which must not pass for the start
            // day's record.
            if (!ReferenceFindDayRecord(start, days.data(), n, dayAt)) dayAt = -1;
            if (dayAt >= 0) s.dTradedAmount = endPrice * Finite(DayAt(days.data(), dayAt).volume);
            series.push_back(ReferenceDay(Ymd(start), Finite(f.inVolume), Finite(f.outVolume),
                                          days.data(), n, dayAt, endPrice));
        }
        // A single day is priced at the end price, not at the mean. Without a flow record the
        // volumes are 0 and nothing is added.
        s.dInAmount += endPrice * s.dInVolume;
        s.dOutAmount += endPrice * s.dOutVolume;
    }
    Keep(s, std::move(series));

    // 12 to 14.
    s.dNetVolume = s.dInVolume - s.dOutVolume;
    s.dNetAmount = s.dInAmount - s.dOutAmount;
    // In parts per ten thousand of the floating value: a net 500000 at price 10 with 100000000
    // shares gives 5.
    if (s.dPrice > 0 && s.dFloatShares > 0)
        s.dNetAmountRatio = s.dNetAmount * 10000 / (s.dPrice * s.dFloatShares);
    if (s.dFloatShares > 0) s.dNetVolumeRatio = s.dNetVolume * 10000 / s.dFloatShares;
    ReferenceExtras(s);
    return s;
}

// Counts the unbroken run of same-signed net amounts at the end, negative for outflow: 5, -1, 2, 3
// gives 2 and 4, -2, -6 gives -2. A last day of 0 or NaN gives 0, and such a day further back ends
// the run.
int ReferenceStreak(const DailySeries* series) {
    if (!series || series->empty()) return 0;
    const double last = series->back().netAmount;
    if (!(last > 0) && !(last < 0)) return 0;
    int count = 0;
    for (size_t k = series->size(); k-- > 0;) {
        const double net = (*series)[k].netAmount;
        if (last > 0 ? !(net > 0) : !(net < 0)) break;
        ++count;
    }
    return last > 0 ? count : -count;
}

// Call this after dNetAmount, dTradedAmount and `daily` are set. A net 20 of 400 traded is a share
// of 5; without a traded amount the share is 0 and nothing is divided.
void ReferenceExtras(StockFlowItem& s) {
    s.dNetAmountShare = s.dTradedAmount > 0 ? s.dNetAmount * 100 / s.dTradedAmount : 0;
    s.nStreak = ReferenceStreak(s.daily ? s.daily->Series() : nullptr);
}

ReferenceRecords ReferenceFetch(HostDataFunc data, const char* code, short market,
                                const HostTime& upTo, int count) {
    ReferenceRecords r;
    r.count = count;
    r.days.assign(static_cast<size_t>(count) * sizeof(HostDayRecord), 0);
    r.flows.assign(static_cast<size_t>(count) * sizeof(HostFlowRecord), 0);
    HostQuoteRecord quote;
    HostCapitalRecord capital;
    std::memset(&quote, 0, sizeof quote);
    std::memset(&capital, 0, sizeof capital);
    // Six bytes at most are taken, so a code without a terminator after them is still passed on as
    // a proper string.
    char terminated[7] = {};
    CopyBounded(terminated, code, 6);
    const HostTime zero{};
    data(terminated, market, 4, r.days.data(), count, zero, upTo, 1, 0);
    data(terminated, market, 31, r.flows.data(), count, zero, upTo, 1, 0);
    data(terminated, market, 104, &quote, 1, zero, zero, 1, 0);
    data(terminated, market, 105, &capital, 1, zero, zero, 1, 0);
    r.price = Finite(quote.price);
    r.floatShares = Finite(capital.floatShares);
    return r;
}

std::vector<int> ReferenceDayDates(const ReferenceRecords& r) {
    std::vector<int> dates;
    for (int k = 0; k < r.count; ++k) {
        const HostDayRecord d = DayAt(r.days.data(), k);
        if (IsTradingDay(d) && d.time.year >= 1 && d.time.year <= 9999)
            dates.push_back(d.time.year * 10000 + d.time.month * 100 + d.time.day);
    }
    return dates;
}

namespace {

// The slot of the day record of `ymd`, of several the highest, or -1.
int DaySlotOn(const ReferenceRecords& r, int ymd) {
    for (int k = r.count - 1; k >= 0; --k) {
        const HostDayRecord d = DayAt(r.days.data(), k);
        if (IsTradingDay(d) && d.time.year * 10000 + d.time.month * 100 + d.time.day == ymd)
            return k;
    }
    return -1;
}

int FlowSlotOn(const ReferenceRecords& r, int ymd) {
    for (int k = r.count - 1; k >= 0; --k)
        if (FlowAt(r.flows.data(), k).date == ymd) return k;
    return -1;
}

// The latest day record dated before `ymd` (of several that date the highest
// slot), or -1.
int DaySlotBefore(const ReferenceRecords& r, int ymd) {
    int best = -1, bestDate = 0;
    for (int k = 0; k < r.count; ++k) {
        const HostDayRecord d = DayAt(r.days.data(), k);
        if (!IsTradingDay(d)) continue;
        const int date = d.time.year * 10000 + d.time.month * 100 + d.time.day;
        // The >= lets a higher slot replace one of equal date, and scanning all slots means they
        // need no date order.
        if (date < ymd && date >= bestDate) {
            best = k;
            bestDate = date;
        }
    }
    return best;
}

}  // namespace

StockFlowItem ReferenceTradingStock(const ReferenceRecords& r, const char* code, short market,
                                    const char* name, const std::vector<int>& period) {
    StockFlowItem s{};
    CopyBounded(s.szName, name, 8);
    CopyBounded(s.szCode, code, 6);
    s.nMarket = market;
    s.dPrice = r.price;
    s.dFloatShares = r.floatShares;
    if (!period.empty()) {
        int firstRecord = -1, lastRecord = -1;
        // As the period rises, the first and last days with a record give the slots for the base
        // and the end price. Days without one are passed over.
        for (int day : period) {
            const int k = DaySlotOn(r, day);
            if (k < 0) continue;
            s.dVolume += Finite(DayAt(r.days.data(), k).volume);
            if (firstRecord < 0) firstRecord = k;
            lastRecord = k;
        }
        if (lastRecord >= 0) {
            // The base is the last close before the period, however far back, or else the first
            // record's open. A base of 8 and an end price of 10 give 25.
            const int before = DaySlotBefore(r, period.front());
            const double base = before >= 0 ? Finite(DayAt(r.days.data(), before).close)
                                            : Finite(DayAt(r.days.data(), firstRecord).open);
            const double endPrice = Finite(DayAt(r.days.data(), lastRecord).close);
            if (base > 0 && endPrice > 0) s.dChange = (endPrice - base) * 100 / base;
        }
        DailySeries series;
        for (int day : period) {
            const int f = FlowSlotOn(r, day);
            // A day without a flow record adds no amounts and no series entry, though its volume
            // was counted above.
            if (f < 0) continue;
            const HostFlowRecord flow = FlowAt(r.flows.data(), f);
            const double in = Finite(flow.inVolume), out = Finite(flow.outVolume);
            s.dInVolume += in;
            s.dOutVolume += out;
            const int k = DaySlotOn(r, day);
            double p = 0;
            if (k >= 0) {
                const HostDayRecord rec = DayAt(r.days.data(), k);
                p = (Finite(rec.close) + Finite(rec.open)) * 0.5;
                s.dInAmount += p * in;
                s.dOutAmount += p * out;
                s.dTradedAmount += p * Finite(rec.volume);
            }
            series.push_back(ReferenceDay(day, in, out, r.days.data(), r.count, k, p));
        }
        Keep(s, std::move(series));
    }
    if (s.dFloatShares > 0) s.dTurnover = s.dVolume * 100 / s.dFloatShares;
    s.dNetVolume = s.dInVolume - s.dOutVolume;
    s.dNetAmount = s.dInAmount - s.dOutAmount;
    if (s.dPrice > 0 && s.dFloatShares > 0)
        s.dNetAmountRatio = s.dNetAmount * 10000 / (s.dPrice * s.dFloatShares);
    if (s.dFloatShares > 0) s.dNetVolumeRatio = s.dNetVolume * 10000 / s.dFloatShares;
    ReferenceExtras(s);
    return s;
}
