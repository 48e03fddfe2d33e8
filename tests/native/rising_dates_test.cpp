// The run search against the literal backward scan, on buffers a sound host
// writes and on the ones it must turn down.
#include "engine/rising_dates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "fake_host.h"
#include "flow_test_support.h"

namespace {

// The conversion goes through the host's time form, so the parametrised test pins the time zone
// before its first call.
CTime Day(int ymd) { return CTime::FromHostDate(DateToHostTime(ymd)); }

// Lays one record per date end to end, with record k at byte k * size. Dates go in as given, so
// impossible ones such as 20091350 reach the reader unchanged.
std::vector<unsigned char> Buffer(RecordKind kind, const std::vector<int>& dates) {
    const size_t size = kind == RecordKind::Day ? sizeof(HostDayRecord) : sizeof(HostFlowRecord);
    std::vector<unsigned char> out(dates.size() * size, 0);
    for (size_t k = 0; k < dates.size(); ++k) {
        if (kind == RecordKind::Day) {
            const HostDayRecord r = MakeDay(dates[k], 1, 1, 1);
            std::memcpy(&out[k * size], &r, size);
        } else {
            const HostFlowRecord r = MakeFlow(dates[k], 1, 1);
            std::memcpy(&out[k * size], &r, size);
        }
    }
    return out;
}

// The name does double duty: it labels the test and selects the damage done to the dates in the
// test body. A name matching no branch there, such as Rising, leaves the buffer a plain rising
// run.
struct RunCase {
    const char* what;
    bool rising;  // the buffer is a run the search may answer on
};

class RisingDatesTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(RisingDatesTest, RunsAnswerAsTheBackwardScanAndOthersAreTurnedDown) {
    ScopedTimeZone tz("UTC");
    const RunCase& c = GetParam();
    const std::string what = c.what;
    const FlowPlan plan = MakeFlowPlan(Day(20100215), Day(20100630), Day(20100520));
    std::vector<PlanDay> targets = plan.flowDays;
    for (const PlanDay& d : {plan.dayBeforeStart, plan.start, plan.end, plan.dayBeforeEnd})
        targets.push_back(d);
    // These surround the data, which can span 20091201 to 20100731: one day before it, its last
    // possible day and two days past it, besides days within. The month of 20100301 comes from
    // 201003 % 100 = 3.
    for (int ymd : {20091130, 20100101, 20100301, 20100731, 20100801, 20110101})
        targets.push_back(PlanDay{RecordDate{ymd / 10000, ymd / 100 % 100, ymd % 100}, -1});

    std::mt19937 rng(11);
    int exactHits = 0, inexactHits = 0;
    for (int round = 0; round < 30; ++round) {
        std::vector<int> dates;
        // The end is exclusive, so 20100731 is the last possible date. Adding 86400 seconds moves
        // exactly one day because UTC has no clock changes. About a third of the days are dropped,
        // so some targets fall in gaps.
        for (CTime t = Day(20091201); t < Day(20100801); t = t + 86400)
            if (rng() % 3 != 0) dates.push_back(t.ToYmd());
        if (what == "DayZeroAndDaysPastTheMonthInside") {
            // Slots no search can return, in rising order among the others:
            // the first record of a month moved to its day 0, the last to a
            // day 40.
            for (size_t k = 1; k + 1 < dates.size(); ++k) {
                // An even slot holding 20100201 becomes 20100200, and an odd one holding 20100129
                // becomes 20100140. Both still divide to month 201002 or 201001, so the neighbour
                // comparisons stay right and the order still rises.
                const int month = dates[k] / 100;
                if (month != dates[k - 1] / 100 && k % 2 == 0) dates[k] = month * 100;
                if (month != dates[k + 1] / 100 && k % 2 == 1) dates[k] = month * 100 + 40;
            }
            // And a thirteenth month between December and January.
            const auto january =
                std::find_if(dates.begin(), dates.end(), [](int ymd) { return ymd >= 20100100; });
            // The search above starts at 20100100, not 20100101, because January's first record
            // may already have been moved to day 0.
            dates.insert(january, 20091350);
        }
        if (what == "Shuffled") std::shuffle(dates.begin(), dates.end(), rng);
        // Equal neighbours break the run: the dates must rise strictly.
        if (what == "DuplicateDay") dates[dates.size() / 2] = dates[dates.size() / 2 - 1];
        if (what == "EarlierDayLate") dates.push_back(20100310);
        // A zero looks like an unwritten slot, but here valid days follow it.
        if (what == "ZeroInside") dates[dates.size() / 3] = 0;
        // Up to 29 zero slots form the tail, and the count passed to Read includes them.
        const size_t unwritten = rng() % 30;
        dates.resize(dates.size() + unwritten, 0);
        if (what == "GarbageAfterTheRun") {
            for (size_t k = dates.size() - unwritten; k < dates.size(); k += 2) dates[k] = 20101399;
        }
        // Whether the tail is empty or not, this day comes after later ones, so the buffer must be
        // refused.
        if (what == "ValidDayAfterTheRun") dates.push_back(20100415);

        for (RecordKind kind : {RecordKind::Day, RecordKind::Flow}) {
            SCOPED_TRACE(kind == RecordKind::Day ? "day records" : "flow records");
            const std::vector<unsigned char> buf = Buffer(kind, dates);
            const int count = static_cast<int>(dates.size());
            // Half the rounds note the targets' slots while reading; the
            // others search for them.
            std::vector<int64_t> probes;
            // The kind loop runs inside the round, so both record kinds are read with and without
            // probes.
            if (round % 2 == 1) {
                for (const PlanDay& t : targets) probes.push_back(DateKey(kind, t.date));
                std::sort(probes.begin(), probes.end());
            }
            RisingDates run;
            ASSERT_EQ(run.Read(kind, buf.data(), count, probes), c.rising);
            if (!c.rising) continue;
            for (const PlanDay& t : targets) {
                // The flags start out different, so their later comparison can hold only if at
                // least one call has written its flag.
                bool exact = true, scanExact = false;
                const int found = run.Find(t, exact);
                const int scanned = BackwardSearch(kind, buf.data(), count, t.date, scanExact);
                ASSERT_EQ(found, scanned)
                    << t.date.year << "-" << t.date.month << "-" << t.date.day;
                ASSERT_EQ(exact, scanExact);
                // FindExact turns an inexact answer into -1, where Find still returns the slot.
                EXPECT_EQ(run.FindExact(t), scanExact ? scanned : -1);
                exactHits += scanExact;
                inexactHits += scanned >= 0 && !scanExact;
            }
        }
    }
    if (c.rising) {
        // Both kinds of answer were met, not only misses.
        EXPECT_GT(exactHits, 1000);
        EXPECT_GT(inexactHits, 100);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buffers, RisingDatesTest,
    ::testing::Values(RunCase{"Rising", true}, RunCase{"DayZeroAndDaysPastTheMonthInside", true},
                      RunCase{"GarbageAfterTheRun", true}, RunCase{"Shuffled", false},
                      RunCase{"DuplicateDay", false}, RunCase{"EarlierDayLate", false},
                      RunCase{"ZeroInside", false}, RunCase{"ValidDayAfterTheRun", false}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.what); });

TEST(RisingDates, FirstNotBeforeFindsTheFirstSlotOnOrAfterAKey) {
    const std::vector<int> dates = {20100104, 20100105, 20100107, 0, 0};
    const std::vector<unsigned char> buf = Buffer(RecordKind::Flow, dates);
    const std::vector<int64_t> probes = {20100104, 20100106};
    RisingDates run;
    ASSERT_TRUE(run.Read(RecordKind::Flow, buf.data(), 5, probes));
    // The two zero slots at the end are not part of the run.
    EXPECT_EQ(run.Size(), 3);
    // 20100106 lies between slots 1 and 2 and gives 2. A key past the last date gives 3, the size
    // of the run, not -1. Some keys here are not among the probes, so those must be answered as
    // well.
    const struct {
        int ymd, slot;
    } cases[] = {{20100101, 0}, {20100104, 0}, {20100106, 2}, {20100107, 2}, {20100108, 3}};
    for (const auto& c : cases) EXPECT_EQ(run.FirstNotBefore(c.ymd), c.slot) << c.ymd;
}

// Keys at the top of what 32 bits hold (a day record's year 65535, a flow
// date near 2^31), searched with probes that 32 bits hold and with probes
// beyond them on both sides, which the read must compare as 64-bit keys:
// the answers are the backward scan's either way.
TEST(RisingDates, ProbesBeyondThirtyTwoBitsAnswerAsTheBackwardScan) {
    struct KindCase {
        RecordKind kind;
        int year;
        RecordDate below, above;  // dates whose keys 32 bits of the kind do not hold
    } kinds[] = {
        {RecordKind::Day, 65535, {-1, 12, 15}, {65536, 1, 1}},
        {RecordKind::Flow, 214748, {-300000, 1, 1}, {214749, 1, 1}},
    };
    for (const KindCase& c : kinds) {
        SCOPED_TRACE(c.kind == RecordKind::Day ? "day records" : "flow records");
        std::vector<int> dates;
        for (int day : {1, 2, 15, 16, 30}) dates.push_back(c.year * 10000 + 1200 + day);
        dates.resize(8, 0);
        const std::vector<unsigned char> buf = Buffer(c.kind, dates);
        std::vector<PlanDay> targets;
        for (int day : {1, 3, 15, 31}) targets.push_back(PlanDay{RecordDate{c.year, 12, day}, -1});
        std::vector<int64_t> inRange;
        for (const PlanDay& t : targets) inRange.push_back(DateKey(c.kind, t.date));
        std::vector<int64_t> beyond = inRange;
        beyond.insert(beyond.begin(), DateKey(c.kind, c.below));
        beyond.push_back(DateKey(c.kind, c.above));
        for (const std::vector<int64_t>* probes : {&inRange, &beyond}) {
            RisingDates run;
            ASSERT_TRUE(run.Read(c.kind, buf.data(), static_cast<int>(dates.size()), *probes));
            EXPECT_EQ(run.Size(), 5);
            for (const PlanDay& t : targets) {
                bool exact = false, scanExact = false;
                const int scanned = BackwardSearch(
                    c.kind, buf.data(), static_cast<int>(dates.size()), t.date, scanExact);
                EXPECT_EQ(run.Find(t, exact), scanned) << "day " << t.date.day;
                EXPECT_EQ(exact, scanExact) << "day " << t.date.day;
            }
        }
    }
}

}  // namespace
