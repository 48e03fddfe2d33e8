#include "flow_test_support.h"

#include <cstdlib>
#include <ctime>

#include "engine/local_time.h"

namespace {

template <typename Make>
void ForEachWeekday(int fromYmd, int toYmd, Make make) {
    const CTime last = CTime::FromHostDate(DateToHostTime(toYmd));
    int n = 0;
    for (CTime t = CTime::FromHostDate(DateToHostTime(fromYmd)); !(last < t);
         t = CTime(t.GetYear(), t.GetMonth(), t.GetDay() + 1)) {
        std::tm tm{};
        tm.tm_year = t.GetYear() - 1900;
        tm.tm_mon = t.GetMonth() - 1;
        tm.tm_mday = t.GetDay();
        tm.tm_hour = 12;
        std::mktime(&tm);
        if (tm.tm_wday != 0 && tm.tm_wday != 6) make(t.ToYmd(), n++);
    }
}

}  // namespace

std::vector<HostDayRecord> WeekdayRecords(int fromYmd, int toYmd) {
    std::vector<HostDayRecord> out;
    ForEachWeekday(fromYmd, toYmd, [&](int ymd, int n) {
        const float open = 10.0f + 0.25f * static_cast<float>(n % 17);
        const float close = open + 0.125f * static_cast<float>(n % 5) - 0.25f;
        out.push_back(MakeDay(ymd, open, close, 1000.0f + 37.0f * static_cast<float>(n % 23)));
    });
    return out;
}

std::vector<HostFlowRecord> WeekdayFlows(int fromYmd, int toYmd) {
    std::vector<HostFlowRecord> out;
    ForEachWeekday(fromYmd, toYmd, [&](int ymd, int n) {
        out.push_back(MakeFlow(ymd, 100.0f + 11.0f * static_cast<float>(n % 13),
                               90.0f + 7.0f * static_cast<float>(n % 19)));
    });
    return out;
}

std::string DifferingFields(const StockFlowItem& a, const StockFlowItem& b) {
    std::string diff;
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
#undef QUILL_CMP
    return diff;
}

ScopedTimeZone::ScopedTimeZone(const char* tz) {
#if !defined(_WIN32)
    if (const char* old = std::getenv("TZ")) {
        m_old = old;
        m_hadOld = true;
    }
    setenv("TZ", tz, 1);
    tzset();
#else
    (void)tz;
#endif
}

ScopedTimeZone::~ScopedTimeZone() {
#if !defined(_WIN32)
    if (m_hadOld)
        setenv("TZ", m_old.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
#endif
}
