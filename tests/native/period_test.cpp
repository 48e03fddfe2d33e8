#include "engine/period.h"

#include <gtest/gtest.h>

#include "engine/period_kind.h"

namespace {

struct PeriodCase {
    // Period 0 is the day itself and 1 goes six days back. Periods 2, 3 and 4 go back by the
    // lengths of one, three and six months, and 5 by about a year.
    int today;
    int period;
    int expectedStart;
};

// Empty on purpose: TEST_P needs a fixture type of its own, and the three tables below all attach
// to this one.
class PeriodTableTest : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodTableTest, StartDateOfFixedPeriod) {
    const PeriodCase& c = GetParam();
    PeriodRange r = PeriodDates(c.today, c.period);
    // Both ends are reduced to dates before the comparison, so a time of day in the range would go
    // unnoticed here.
    EXPECT_EQ(HostTimeToDate(r.start), c.expectedStart);
    EXPECT_EQ(HostTimeToDate(r.end), c.today);
}

// The months counted start with the month of the end date itself. For 15 June 2010 and period 3
// that is June + May + April, 30 + 31 + 30 = 91 days, giving 16 March. From 20 January 2011 the
// walk reaches months 0 and -1, so it is 3 * 31 = 93 days and ends on 19 October.
INSTANTIATE_TEST_SUITE_P(
    OpeningDates, PeriodTableTest,
    ::testing::Values(PeriodCase{20100615, 0, 20100615}, PeriodCase{20100615, 1, 20100609},
                      PeriodCase{20100615, 2, 20100516}, PeriodCase{20100615, 3, 20100316},
                      PeriodCase{20100615, 4, 20091216}, PeriodCase{20100615, 5, 20090616},
                      // Month numbers 0 and below count 31 days.
                      PeriodCase{20110120, 3, 20101019}, PeriodCase{20110120, 4, 20100718},
                      // Leap year.
                      PeriodCase{20120310, 2, 20120208}, PeriodCase{20120310, 3, 20111210},
                      PeriodCase{20120310, 5, 20110311}));

// One month back from the 15th: September has 30 days (15 Sep - 30 = 16 Aug),
// October and December 31 (15 Oct - 31 = 14 Sep), November 30.
INSTANTIATE_TEST_SUITE_P(MonthsFromSeptemberOn, PeriodTableTest,
                         ::testing::Values(PeriodCase{20100915, 2, 20100816},
                                           PeriodCase{20101015, 2, 20100914},
                                           PeriodCase{20101115, 2, 20101016},
                                           PeriodCase{20101215, 2, 20101114},
                                           // November + October + September:
                                           // 30 + 31 + 30 = 91 days.
                                           PeriodCase{20101120, 3, 20100821},
                                           // ... + August, July, June:
                                           // 91 + 31 + 31 + 30 = 183 days.
                                           PeriodCase{20101120, 4, 20100521}));

// 2100 is divisible by 100 and not by 400: no leap year, so the year back
// from it is 364 days and its February 28; 2000 is a leap year.
INSTANTIATE_TEST_SUITE_P(CenturyYears, PeriodTableTest,
                         ::testing::Values(PeriodCase{21000615, 5, 20990616},
                                           PeriodCase{20000615, 5, 19990616},
                                           // March + February + January:
                                           // 31 + 28 + 31 = 90 days.
                                           PeriodCase{21000310, 3, 20991210},
                                           // April + March + February: 89 days
                                           // in 2100, 90 in 2000.
                                           PeriodCase{21000410, 3, 21000111},
                                           PeriodCase{20000410, 3, 20000111}));

// The first argument is the leap-year flag and the second the month, which may be zero or negative
// when a walk back crosses January.
TEST(DaysInMonthTest, MonthLengths) {
    EXPECT_EQ(DaysInMonth(0, 2), 28);
    EXPECT_EQ(DaysInMonth(1, 2), 29);
    EXPECT_EQ(DaysInMonth(0, 4), 30);
    EXPECT_EQ(DaysInMonth(0, 11), 30);
    EXPECT_EQ(DaysInMonth(0, 12), 31);
    EXPECT_EQ(DaysInMonth(0, 0), 31);
    EXPECT_EQ(DaysInMonth(1, -4), 31);
    const int common[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(DaysInMonth(0, month), common[month - 1]) << month;
        EXPECT_EQ(DaysInMonth(1, month), month == 2 ? 29 : common[month - 1]) << month;
    }
}

TEST(PeriodSpanTest, OtherPeriodsHaveNoSpan) {
    CTime end(2010, 6, 15);
    EXPECT_EQ(PeriodSpan(end, 0), 0);
    EXPECT_EQ(PeriodSpan(end, 1), 0);
    EXPECT_EQ(PeriodSpan(end, 6), 0);
    EXPECT_EQ(PeriodSpan(end, 2), 30 * 86400);
    for (int period = kPeriodToday; period <= kPeriodLast20Days; ++period)
        EXPECT_EQ(PeriodSpan(end, period), 0) << period;
}

// The items after the calendar periods count trading days; the calendar
// ones and numbers that are no item count none.
TEST(PeriodKindTest, TradingDaysOfEachItem) {
    const int expected[kPeriodCount] = {0, 0, 0, 0, 0, 0, 0, 1, 3, 5, 10, 20};
    for (int period = 0; period < kPeriodCount; ++period) {
        EXPECT_EQ(PeriodTradingDays(period), expected[period]) << period;
        EXPECT_EQ(IsTradingDayPeriod(period), expected[period] > 0) << period;
    }
    for (int other : {-1, kPeriodCount, 20, 1000}) EXPECT_EQ(PeriodTradingDays(other), 0) << other;
    // A trading-day period's dates before a run: the end date for both, as
    // the last day's, since which days trade is known only after it.
    const PeriodRange range = PeriodDates(20270104, kPeriodLast5Days);
    EXPECT_EQ(HostTimeToDate(range.start), 20270104);
    EXPECT_EQ(HostTimeToDate(range.end), 20270104);
}

struct SpanCase {
    int endYmd;
    int period;
    int days;
};

class PeriodSpanDays : public ::testing::TestWithParam<SpanCase> {};

TEST_P(PeriodSpanDays, DaysOfTheMonthsBackFromTheEnd) {
    const SpanCase& c = GetParam();
    // Splits yyyymmdd by division: 20100915 gives 2010, 9 and 15.
    const CTime end(c.endYmd / 10000, c.endYmd / 100 % 100, c.endYmd % 100);
    EXPECT_EQ(PeriodSpan(end, c.period), int64_t{c.days} * 86400) << c.endYmd;
}

// The counts again include the month of the end date: 15 December 2010 with period 3 is 31 + 30 +
// 31 = 92 days. 2200 and 2400 repeat the century rule in both directions.
INSTANTIATE_TEST_SUITE_P(HandCounted, PeriodSpanDays,
                         ::testing::Values(SpanCase{20100915, 2, 30}, SpanCase{20101015, 2, 31},
                                           SpanCase{20101115, 2, 30}, SpanCase{20101215, 2, 31},
                                           SpanCase{20101120, 3, 91}, SpanCase{20101120, 4, 183},
                                           SpanCase{20101215, 3, 92}, SpanCase{20101215, 4, 184},
                                           SpanCase{21000615, 5, 364}, SpanCase{20000615, 5, 365},
                                           SpanCase{22000615, 5, 364}, SpanCase{24000615, 5, 365},
                                           SpanCase{21000310, 3, 90}, SpanCase{20000310, 3, 91}));

}  // namespace
