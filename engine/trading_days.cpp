#include "engine/trading_days.h"

#include <algorithm>
#include <new>

#include "engine/flow_extras.h"
#include "engine/host_record_fields.h"
#include "engine/member_entry.h"
#include "engine/stock_days.h"

namespace {

// YYYYMMDD of a date a record can be on, or 0 for any other (an unwritten
// slot, a month of 13).
int32_t ValidDate(const RecordDate& d) {
    if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31)
        return 0;
    return d.year * 10000 + d.month * 100 + d.day;
}

// Sorts the records just added by date and keeps one per date, the latest
// slot's, as the backward searches find; a sound host's already rise.
template <typename Record>
void RiseOnePerDate(std::vector<Record>& all, size_t from) {
    auto first = all.begin() + static_cast<std::ptrdiff_t>(from);
    auto byDate = [](const Record& a, const Record& b) { return a.date < b.date; };
    if (std::adjacent_find(first, all.end(), [](const Record& a, const Record& b) {
            return a.date >= b.date;
        }) == all.end())
        return;
    std::stable_sort(first, all.end(), byDate);
    auto out = first;
    for (auto in = first; in != all.end(); ++in) {
        if (std::next(in) != all.end() && std::next(in)->date == in->date) continue;
        *out++ = *in;
    }
    all.erase(out, all.end());
}

// Empties `v`, keeping its room unless that is more than `limit` bytes.
template <typename T>
void ClearKeeping(std::vector<T>& v, size_t limit) {
    if (v.capacity() * sizeof(T) > limit)
        std::vector<T>().swap(v);
    else
        v.clear();
}

}  // namespace

void TradingDayRun::Start(int days, const CTime& end) {
    Trim();
    m_days = std::clamp(days, kMinTradingDays, kMaxTradingDays);
    m_end = end.ToYmd();
    m_requestDate = end.ToHostDate();
    m_arena = std::make_shared<DailyArena>();
}

void TradingDayRun::Trim() {
    // The records, by far the largest, share the limit.
    ClearKeeping(m_dayRecords, kKeptBytes / 2);
    ClearKeeping(m_flowRecords, kKeptBytes / 2);
    ClearKeeping(m_stocks, kKeptBytes);
    ClearKeeping(m_dates, kKeptBytes);
    ClearKeeping(m_merged, kKeptBytes);
    m_period.clear();
    m_bases.clear();
    // The days handed out stay with the records made of them.
    m_arena.reset();
}

void TradingDayRun::Reserve(size_t stocks) {
    try {
        m_dayRecords.reserve(stocks * static_cast<size_t>(m_days + 1));
        m_flowRecords.reserve(stocks * static_cast<size_t>(m_days));
        m_stocks.reserve(stocks);
    } catch (const std::bad_alloc&) {
        // Only a hint: the records may need far less than the most they
        // can take, and Fetch grows what it needs.
    }
}

int TradingDayRun::Fetch(HostDataFunc data, const char* code, short market) {
    Stock stock;
    stock.dayFrom = m_dayRecords.size();
    stock.flowFrom = m_flowRecords.size();
    // The day records reach back one further, to the close before the
    // period; the flows are only read on its days.
    const int n = m_days + 1, flowCount = m_days;
    if (data) {
        m_dayBuffer.assign(static_cast<size_t>(n) * sizeof(HostDayRecord), 0);
        m_flowBuffer.assign(static_cast<size_t>(flowCount) * sizeof(HostFlowRecord), 0);
        unsigned char quote[sizeof(HostQuoteRecord)] = {};
        unsigned char capital[sizeof(HostCapitalRecord)] = {};
        char terminated[7];
        CopyEntryText(terminated, code, 6);
        const HostTime none{};
        data(terminated, market, kRequestDayRecords, m_dayBuffer.data(), n, none, m_requestDate, 1,
             0);
        data(terminated, market, kRequestFlowRecords, m_flowBuffer.data(), flowCount, none,
             m_requestDate, 1, 0);
        data(terminated, market, kRequestQuote, quote, 1, none, none, 1, 0);
        data(terminated, market, kRequestCapital, capital, 1, none, none, 1, 0);
        stock.price = static_cast<float>(HostFloatAt(quote + offsetof(HostQuoteRecord, price)));
        stock.floatShares =
            static_cast<float>(HostFloatAt(capital + offsetof(HostCapitalRecord, floatShares)));
        // Every slot counts, as the calendar periods' searches read them;
        // unwritten ones are zero and dated nowhere.
        // Room for every slot first, cut to those kept after.
        m_dayRecords.resize(stock.dayFrom + static_cast<size_t>(n));
        Day* day = m_dayRecords.data() + stock.dayFrom;
        for (int k = 0; k < n; ++k) {
            const int32_t date = ValidDate(DayRecordDate(m_dayBuffer.data(), k));
            if (date == 0 || date > m_end) continue;
            const unsigned char* at = DaySlot(m_dayBuffer.data(), k);
            *day++ = Day{date, static_cast<float>(HostFloatAt(at + offsetof(HostDayRecord, open))),
                         static_cast<float>(HostFloatAt(at + offsetof(HostDayRecord, close))),
                         static_cast<float>(HostFloatAt(at + offsetof(HostDayRecord, volume)))};
        }
        m_dayRecords.resize(static_cast<size_t>(day - m_dayRecords.data()));
        m_flowRecords.resize(stock.flowFrom + static_cast<size_t>(flowCount));
        Flow* flow = m_flowRecords.data() + stock.flowFrom;
        for (int k = 0; k < flowCount; ++k) {
            const int32_t date = ValidDate(FlowRecordDate(m_flowBuffer.data(), k));
            if (date == 0 || date > m_end) continue;
            *flow++ = Flow{date, static_cast<float>(FlowIn(m_flowBuffer.data(), k)),
                           static_cast<float>(FlowOut(m_flowBuffer.data(), k))};
        }
        m_flowRecords.resize(static_cast<size_t>(flow - m_flowRecords.data()));
        RiseOnePerDate(m_dayRecords, stock.dayFrom);
        RiseOnePerDate(m_flowRecords, stock.flowFrom);
    }
    stock.dayCount = m_dayRecords.size() - stock.dayFrom;
    stock.flowCount = m_flowRecords.size() - stock.flowFrom;

    // The market's dates: a stock of the market mostly trades on dates
    // already met, so the merge is mostly a check.
    const auto begin = m_dayRecords.begin() + static_cast<std::ptrdiff_t>(stock.dayFrom);
    bool known = true;
    if (begin != m_dayRecords.end()) {
        auto date = std::lower_bound(m_dates.begin(), m_dates.end(), begin->date);
        for (auto day = begin; day != m_dayRecords.end() && known; ++day) {
            while (date != m_dates.end() && *date < day->date) ++date;
            known = date != m_dates.end() && *date == day->date;
        }
    }
    if (!known) {
        m_merged.clear();
        m_merged.reserve(m_dates.size() + stock.dayCount);
        auto day = begin;
        for (int32_t date : m_dates) {
            for (; day != m_dayRecords.end() && day->date < date; ++day)
                m_merged.push_back(day->date);
            if (day != m_dayRecords.end() && day->date == date) ++day;
            m_merged.push_back(date);
        }
        for (; day != m_dayRecords.end(); ++day) m_merged.push_back(day->date);
        m_dates.swap(m_merged);
    }
    m_stocks.push_back(stock);
    return static_cast<int>(m_stocks.size()) - 1;
}

void TradingDayRun::FindPeriod() {
    const size_t take = std::min(m_dates.size(), static_cast<size_t>(m_days));
    m_period.assign(m_dates.end() - static_cast<std::ptrdiff_t>(take), m_dates.end());
}

bool TradingDayRun::HasRecordInPeriod(int index) const {
    const Stock& stock = m_stocks[static_cast<size_t>(index)];
    const Day* days = m_dayRecords.data() + stock.dayFrom;
    return !m_period.empty() && stock.dayCount > 0 &&
           days[stock.dayCount - 1].date >= m_period.front();
}

StockFlowItem* TradingDayRun::Make(int index, const char* code, short market, const char* name,
                                   bool keepDaily) {
    std::unique_ptr<StockFlowItem> item(new StockFlowItem());
    CopyEntryText(item->szName, name, 8);
    CopyEntryText(item->szCode, code, 6);
    item->nMarket = market;
    StockFlowItem& s = *item;
    const Stock& stock = m_stocks[static_cast<size_t>(index)];
    s.dPrice = stock.price;
    s.dFloatShares = stock.floatShares;
    if (!m_period.empty()) {
        const int32_t first = m_period.front();
        const Day* days = m_dayRecords.data() + stock.dayFrom;
        const Day* daysEnd = days + stock.dayCount;
        // Its records in the period: all from the first trading day on, as
        // each is dated on a trading day not after the end.
        const Day* in = std::lower_bound(days, daysEnd, first,
                                         [](const Day& d, int32_t date) { return d.date < date; });
        if (in != daysEnd) {
            double volume = 0;
            for (const Day* d = in; d != daysEnd; ++d) volume += d->volume;
            s.dVolume = volume;
            const double endPrice = daysEnd[-1].close;
            const double base = in != days ? in[-1].close : in->open;
            if (base > 0 && endPrice > 0) s.dChange = (endPrice - base) * 100 / base;
        }
        if (s.dFloatShares > 0) s.dTurnover = s.dVolume * 100 / s.dFloatShares;

        // Flows of the trading days, at each day's mean price.
        const Flow* flows = m_flowRecords.data() + stock.flowFrom;
        const Flow* flowsEnd = flows + stock.flowCount;
        const Flow* f = std::lower_bound(flows, flowsEnd, first,
                                         [](const Flow& r, int32_t date) { return r.date < date; });
        KeptDay* kept = nullptr;
        size_t keptCount = 0;
        m_bases.clear();
        if (keepDaily && f != flowsEnd) {
            kept = static_cast<KeptDay*>(m_arena->allocate(
                static_cast<size_t>(flowsEnd - f) * sizeof(KeptDay), alignof(KeptDay)));
        }
        const Day* day = in;
        auto trading = m_period.begin();  // both rise: walked side by side
        // Summed in locals, in the same order: the kept days written below
        // would otherwise make each sum go through memory.
        double inSum = 0, outSum = 0, inAmount = 0, outAmount = 0, traded = 0;
        for (; f != flowsEnd; ++f) {
            while (trading != m_period.end() && *trading < f->date) ++trading;
            if (trading == m_period.end() || *trading != f->date) continue;
            const double inVolume = f->inVolume, outVolume = f->outVolume;
            inSum += inVolume;
            outSum += outVolume;
            while (day != daysEnd && day->date < f->date) ++day;
            const bool priced = day != daysEnd && day->date == f->date;
            if (priced) {
                const double p = (static_cast<double>(day->close) + day->open) * 0.5;
                inAmount += p * inVolume;
                outAmount += p * outVolume;
                traded += p * day->volume;
            }
            if (kept) {
                KeptDay& k = kept[keptCount++];
                k.date = f->date;
                k.inVolume = f->inVolume;
                k.outVolume = f->outVolume;
                k.open = priced ? day->open : 0.0f;
                k.close = priced ? day->close : 0.0f;
                k.volume = priced ? day->volume : 0.0f;
                // The close of the latest earlier record, or the day's own
                // open when the records hold none; noted where it is not
                // the close of the day kept before. An unpriced day has no
                // change, whatever its base.
                if (priced) {
                    const float base = day != days ? day[-1].close : day->open;
                    const float before = keptCount > 1 ? kept[keptCount - 2].close : 0.0f;
                    if (FloatBits(base) != FloatBits(before))
                        m_bases.push_back(KeptBase{static_cast<uint32_t>(keptCount - 1), base});
                }
            }
        }
        s.dInVolume = inSum;
        s.dOutVolume = outSum;
        s.dInAmount = inAmount;
        s.dOutAmount = outAmount;
        s.dTradedAmount = traded;
        if (kept && keptCount > 0) {
            s.daily = MakeStockDaysIn(m_arena, kept, keptCount, m_bases);
        }
    }
    s.dNetVolume = s.dInVolume - s.dOutVolume;
    s.dNetAmount = s.dInAmount - s.dOutAmount;
    if (s.dPrice > 0 && s.dFloatShares > 0)
        s.dNetAmountRatio = s.dNetAmount * 10000 / (s.dPrice * s.dFloatShares);
    if (s.dFloatShares > 0) s.dNetVolumeRatio = s.dNetVolume * 10000 / s.dFloatShares;
    return item.release();
}
