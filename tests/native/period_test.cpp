#include "engine/period.h"

#include <gtest/gtest.h>

namespace {

struct PeriodCase {
    int today;
    int period;
    int expectedStart;
};

class PeriodTableTest : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodTableTest, StartDateOfFixedPeriod) {
    const PeriodCase& c = GetParam();
    PeriodRange r = PeriodDates(c.today, c.period);
    EXPECT_EQ(HostTimeToDate(r.start), c.expectedStart);
    EXPECT_EQ(HostTimeToDate(r.end), c.today);
}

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

TEST(DaysInMonthTest, MonthLengths) {
    EXPECT_EQ(DaysInMonth(0, 2), 28);
    EXPECT_EQ(DaysInMonth(1, 2), 29);
    EXPECT_EQ(DaysInMonth(0, 4), 30);
    EXPECT_EQ(DaysInMonth(0, 11), 30);
    EXPECT_EQ(DaysInMonth(0, 12), 31);
    EXPECT_EQ(DaysInMonth(0, 0), 31);
    EXPECT_EQ(DaysInMonth(1, -4), 31);
}

TEST(PeriodSpanTest, OtherPeriodsHaveNoSpan) {
    CTime end(2010, 6, 15);
    EXPECT_EQ(PeriodSpan(end, 0), 0);
    EXPECT_EQ(PeriodSpan(end, 1), 0);
    EXPECT_EQ(PeriodSpan(end, 6), 0);
    EXPECT_EQ(PeriodSpan(end, 2), 30 * 86400);
}

}  // namespace
