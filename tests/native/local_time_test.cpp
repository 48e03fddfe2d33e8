// Local midnights around and long after 19 January 2038, where 32-bit time
// values end: each date comes back as itself and the days between two dates
// are counted as a calendar counts them.
#include "engine/local_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

namespace {

CTime Midnight(int ymd) { return CTime(ymd / 10000, ymd / 100 % 100, ymd % 100); }

// Whole days between two local midnights; an hour of daylight saving either
// way rounds away.
int64_t DaysBetween(const CTime& from, const CTime& to) {
    return (to - from + CTime::kSecondsPerDay / 2) / CTime::kSecondsPerDay;
}

class LocalMidnight : public ::testing::TestWithParam<int> {};  // YYYYMMDD

TEST_P(LocalMidnight, DateComesBackAsItself) {
    const int ymd = GetParam();
    const CTime t = Midnight(ymd);
    EXPECT_EQ(t.ToYmd(), ymd);
    const HostTime host = t.ToHostDate();
    EXPECT_EQ(host.year * 10000 + host.month * 100 + host.day, ymd);
    EXPECT_EQ(CTime::FromHostDate(host).GetTime(), t.GetTime());
}

INSTANTIATE_TEST_SUITE_P(AroundAndAfter2038, LocalMidnight,
                         ::testing::Values(20100615, 20380118, 20380119, 20380120, 20400229,
                                           20400514, 21000301, 24001231));

struct SpanCase {
    int from;
    int to;
    int64_t days;
};

std::ostream& operator<<(std::ostream& out, const SpanCase& c) {
    return out << c.from << " to " << c.to;
}

class DaysAcross : public ::testing::TestWithParam<SpanCase> {};

TEST_P(DaysAcross, CountedAsTheCalendarCounts) {
    const SpanCase& c = GetParam();
    EXPECT_EQ(DaysBetween(Midnight(c.from), Midnight(c.to)), c.days);
}

// 2032 and 2036 are leap years, so 1 January 2030 to 1 January 2040 holds
// 10 x 365 + 2 days; February 2040 has 29.
INSTANTIATE_TEST_SUITE_P(HandCounted, DaysAcross,
                         ::testing::Values(SpanCase{20380118, 20380120, 2},
                                           SpanCase{20300101, 20400101, 3652},
                                           SpanCase{20400228, 20400301, 2},
                                           SpanCase{20991231, 21000301, 60}));

}  // namespace
