/*
 * Supplies made-up host records for weekdays, comparisons of results, and a switch of the time
 * zone for the length of a scope. The comparisons build on each other: runs are compared record by
 * record, records field by field, and series as raw bytes. Runs and records report their
 * differences as text, empty when there are none. The made-up values depend on nothing but the
 * position of a weekday in its range, so they can be repeated.
 */
#include "flow_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <sstream>

#include "engine/local_time.h"

namespace {

// Calls make(ymd, n) for Monday to Friday from the first date to the last inclusive; n counts the
// calls from 0, so weekends leave no gap in it.
template <typename Make>
void ForEachWeekday(int fromYmd, int toYmd, Make make) {
    const CTime last = CTime::FromHostDate(DateToHostTime(toYmd));
    int n = 0;
    // Steps by raising the day of the month, not by adding 86400 seconds, so a clock change cannot
    // skip or repeat a date. CTime is relied on to turn the day past a month's end into the 1st.
    for (CTime t = CTime::FromHostDate(DateToHostTime(fromYmd)); !(last < t);
         t = CTime(t.GetYear(), t.GetMonth(), t.GetDay() + 1)) {
        std::tm tm{};
        tm.tm_year = t.GetYear() - 1900;
        tm.tm_mon = t.GetMonth() - 1;
        tm.tm_mday = t.GetDay();
        // Noon keeps an hour's shift in mktime from landing on another date; the call is made for
        // tm_wday, which it fills in.
        tm.tm_hour = 12;
        std::mktime(&tm);
        if (tm.tm_wday != 0 && tm.tm_wday != 6) make(t.ToYmd(), n++);
    }
}

}  // namespace

std::vector<HostDayRecord> WeekdayRecords(int fromYmd, int toYmd) {
    std::vector<HostDayRecord> out;
    ForEachWeekday(fromYmd, toYmd, [&](int ymd, int n) {
        // Day 0 opens at 10 and closes at 9.75 on volume 1000; day 18 opens at 10.25, closes at
        // 10.375 and has 1666. The steps are exact in binary, so the floats carry no rounding.
        const float open = 10.0f + 0.25f * static_cast<float>(n % 17);
        const float close = open + 0.125f * static_cast<float>(n % 5) - 0.25f;
        out.push_back(MakeDay(ymd, open, close, 1000.0f + 37.0f * static_cast<float>(n % 23)));
    });
    return out;
}

std::vector<HostFlowRecord> WeekdayFlows(int fromYmd, int toYmd) {
    std::vector<HostFlowRecord> out;
    ForEachWeekday(fromYmd, toYmd, [&](int ymd, int n) {
        // The pair starts at 100 and 90, and at n = 13 it is 100 and 181, so the larger side
        // changes over time.
        out.push_back(MakeFlow(ymd, 100.0f + 11.0f * static_cast<float>(n % 13),
                               90.0f + 7.0f * static_cast<float>(n % 19)));
    });
    return out;
}

bool SameSeries(const DailySeries* a, const DailySeries* b) {
    const size_t na = a ? a->size() : 0, nb = b ? b->size() : 0;
    // Null and empty count as the same. Comparing bytes lets identical NaNs pass and tells 0.0
    // from -0.0, where == would do the opposite.
    return na == nb && (na == 0 || std::memcmp(a->data(), b->data(), na * sizeof(DailyFlow)) == 0);
}

std::string DifferingFields(const StockFlowItem& a, const StockFlowItem& b) {
    std::string diff;
// #f turns the field name into the text reported. A field missing from the list below would differ
// unnoticed.
#define QUILL_CMP(f) \
    if (std::memcmp(&a.f, &b.f, sizeof a.f) != 0) diff += #f " ";
    QUILL_CMP(szName)
    QUILL_CMP(szCode)
    QUILL_CMP(nMarket)
    QUILL_CMP(dPrice)
    QUILL_CMP(dChange)
    QUILL_CMP(dVolume)
    QUILL_CMP(dTurnover)
    QUILL_CMP(dInVolume)
    QUILL_CMP(dInAmount)
    QUILL_CMP(dOutVolume)
    QUILL_CMP(dOutAmount)
    QUILL_CMP(dNetVolume)
    QUILL_CMP(dNetVolumeRatio)
    QUILL_CMP(dNetAmount)
    QUILL_CMP(dNetAmountRatio)
    QUILL_CMP(dFloatShares)
    QUILL_CMP(dTradedAmount)
    QUILL_CMP(dNetAmountShare)
    QUILL_CMP(nStreak)
#undef QUILL_CMP
    const auto series = [](const StockFlowItem& s) {
        return s.daily ? s.daily->Series() : nullptr;
    };
    if (!SameSeries(series(a), series(b))) diff += "daily ";
    return diff;
}

std::string DifferingFields(const BlockFlowItem& a, const BlockFlowItem& b) {
    std::string diff;
#define QUILL_CMP(f) \
    if (std::memcmp(&a.f, &b.f, sizeof a.f) != 0) diff += #f " ";
    QUILL_CMP(szName)
    QUILL_CMP(nStockCount)
    QUILL_CMP(nUpCount)
    QUILL_CMP(nDownCount)
    QUILL_CMP(dChange)
    QUILL_CMP(dVolume)
    QUILL_CMP(dTurnover)
    QUILL_CMP(dInVolume)
    QUILL_CMP(dOutVolume)
    QUILL_CMP(dNetVolume)
    QUILL_CMP(dNetVolumeRatio)
    QUILL_CMP(dFloatValue)
    QUILL_CMP(dFloatShares)
    QUILL_CMP(dNetAmount)
    QUILL_CMP(dInAmount)
    QUILL_CMP(dOutAmount)
    QUILL_CMP(dNetAmountRatio)
    QUILL_CMP(dTradedAmount)
    QUILL_CMP(dNetAmountShare)
    QUILL_CMP(nStreak)
#undef QUILL_CMP
    // Leaders of two runs are records of their own runs: the same member
    // position in each block.
    const auto position = [](const BlockFlowItem& block, const StockFlowItem* s) {
        // Gives the leader's place among the members, 0 being the first, with -1 for no leader and
        // -2 for one that is not a member.
        const auto at = std::find(block.arrStocks.begin(), block.arrStocks.end(), s);
        return s == nullptr                  ? -1
               : at == block.arrStocks.end() ? -2
                                             : int(at - block.arrStocks.begin());
    };
    if (position(a, a.pTopChange) != position(b, b.pTopChange)) diff += "pTopChange ";
    if (position(a, a.pTopNet) != position(b, b.pTopNet)) diff += "pTopNet ";
    if (a.arrStocks.size() != b.arrStocks.size()) diff += "arrStocks ";
    // Through the lookup, which sums a block's series on first request.
    static const CFlowStatistics lookup(HostTime{}, HostTime{});
    if (!SameSeries(lookup.BlockDaily(a), lookup.BlockDaily(b))) diff += "daily ";
    return diff;
}

namespace {

// Index of each record in the run's stock array.
std::map<const StockFlowItem*, size_t> EntryIndexes(const CFlowStatistics& run) {
    std::map<const StockFlowItem*, size_t> at;
    // emplace keeps the first index of a pointer met twice, so the map then ends up smaller than
    // the count of non-null slots, which DifferingRuns tests for.
    for (size_t j = 0; j < run.m_arrStocks.size(); ++j)
        if (run.m_arrStocks[j]) at.emplace(run.m_arrStocks[j], j);
    return at;
}

}  // namespace

std::string DifferingRuns(const CFlowStatistics& a, const CFlowStatistics& b) {
    std::ostringstream diff;
    if (a.m_arrBlocks.size() != b.m_arrBlocks.size())
        diff << "blocks " << a.m_arrBlocks.size() << " and " << b.m_arrBlocks.size() << "; ";
    if (a.m_arrStocks.size() != b.m_arrStocks.size())
        diff << "stocks " << a.m_arrStocks.size() << " and " << b.m_arrStocks.size() << "; ";
    const std::map<const StockFlowItem*, size_t> entryA = EntryIndexes(a), entryB = EntryIndexes(b);
    for (const auto* run : {&a, &b}) {
        const size_t objects = (run == &a ? entryA : entryB).size();
        const size_t entries =
            static_cast<size_t>(std::count_if(run->m_arrStocks.begin(), run->m_arrStocks.end(),
                                              [](const StockFlowItem* s) { return s != nullptr; }));
        if (objects != entries)
            diff << (run == &a ? "first" : "second") << " run shares records between entries; ";
    }
    for (size_t j = 0; j < std::min(a.m_arrStocks.size(), b.m_arrStocks.size()); ++j) {
        const StockFlowItem* x = a.m_arrStocks[j];
        const StockFlowItem* y = b.m_arrStocks[j];
        if (!x || !y) {
            if (x != y) diff << "stock " << j << " null in one run; ";
            continue;
        }
        const std::string fields = DifferingFields(*x, *y);
        if (!fields.empty()) diff << "stock " << j << ": " << fields << "; ";
    }
    for (size_t i = 0; i < std::min(a.m_arrBlocks.size(), b.m_arrBlocks.size()); ++i) {
        const BlockFlowItem* x = a.m_arrBlocks[i];
        const BlockFlowItem* y = b.m_arrBlocks[i];
        if (!x || !y) {
            if (x != y) diff << "block " << i << " null in one run; ";
            continue;
        }
        const std::string fields = DifferingFields(*x, *y);
        if (!fields.empty()) diff << "block " << i << ": " << fields << "; ";
        for (size_t k = 0; k < std::min(x->arrStocks.size(), y->arrStocks.size()); ++k) {
            const auto ex = entryA.find(x->arrStocks[k]);
            const auto ey = entryB.find(y->arrStocks[k]);
            // Members must point at the same positions in their runs' stock arrays; a member
            // absent from its array counts as a difference.
            if (ex == entryA.end() || ey == entryB.end() || ex->second != ey->second)
                diff << "block " << i << " member " << k << " is another entry; ";
        }
    }
    return diff.str();
}

ScopedTimeZone::ScopedTimeZone(const char* tz) {
#if !defined(_WIN32)
    if (const char* old = std::getenv("TZ")) {
        // Copied, because the text getenv returned may not outlive the setenv below.
        m_old = old;
        m_hadOld = true;
    }
    setenv("TZ", tz, 1);
    // tzset makes the C runtime take up the new zone. The setting is process-wide, so scopes must
    // nest.
    tzset();
#else
    (void)tz;
#endif
}

ScopedTimeZone::~ScopedTimeZone() {
#if !defined(_WIN32)
    // A variable that was not set is removed again, since an empty TZ is not the same as none.
    if (m_hadOld)
        setenv("TZ", m_old.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
#endif
}
