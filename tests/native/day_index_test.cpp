#include "engine/day_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "fake_host.h"
#include "flow_test_support.h"

namespace {

CTime Day(int ymd) { return CTime::FromHostDate(DateToHostTime(ymd)); }

// Record dates of one buffer; written into day or flow slots alike.
std::vector<unsigned char> DayBuffer(const std::vector<int>& dates) {
    std::vector<unsigned char> out(dates.size() * sizeof(HostDayRecord), 0);
    for (size_t k = 0; k < dates.size(); ++k) {
        const HostDayRecord r = MakeDay(dates[k], 1, 1, 1);
        std::memcpy(&out[k * sizeof r], &r, sizeof r);
    }
    return out;
}

std::vector<unsigned char> FlowBuffer(const std::vector<int>& dates) {
    std::vector<unsigned char> out(dates.size() * sizeof(HostFlowRecord), 0);
    for (size_t k = 0; k < dates.size(); ++k) {
        const HostFlowRecord r = MakeFlow(dates[k], 1, 1);
        std::memcpy(&out[k * sizeof r], &r, sizeof r);
    }
    return out;
}

// Every target of the plan, looked up through the tables and by the literal
// backward scan: the same index and the same exactness.
void ExpectSameAsScan(const DayIndex& index, RecordKind kind, const std::vector<unsigned char>& buf,
                      int count, const FlowPlan& plan) {
    std::vector<PlanDay> targets = plan.flowDays;
    for (const PlanDay& d : {plan.dayBeforeStart, plan.start, plan.end, plan.dayBeforeEnd})
        targets.push_back(d);
    ASSERT_GT(targets.size(), 20u);
    for (const PlanDay& t : targets) {
        ASSERT_GE(t.slot, 0);
        bool exact = false, scanExact = false;
        const int found = index.Find(t, exact);
        const int scanned = BackwardSearch(kind, buf.data(), count, t.date, scanExact);
        ASSERT_EQ(found, scanned) << t.date.year << "-" << t.date.month << "-" << t.date.day;
        ASSERT_EQ(exact, scanExact) << t.date.year << "-" << t.date.month << "-" << t.date.day;
        EXPECT_EQ(index.FindExact(t), scanExact ? scanned : -1);
    }
}

struct Layout {
    const char* what;
    bool ascending;  // the tables may take the host-order shortcut
};

class DayIndexTest : public ::testing::TestWithParam<Layout> {};

TEST_P(DayIndexTest, TablesAnswerAsTheBackwardScan) {
    ScopedTimeZone tz("UTC");
    const Layout& layout = GetParam();
    const FlowPlan plan = MakeFlowPlan(Day(20100215), Day(20100630), Day(20100520));
    std::mt19937 rng(7);
    int matched = 0, exactHits = 0;
    for (int round = 0; round < 40; ++round) {
        // Trading-like days over the plan's months and some beyond them.
        std::vector<int> dates;
        for (CTime t = Day(20091201); t < Day(20100801); t = t + 86400) {
            if (rng() % 3 != 0) dates.push_back(t.ToYmd());
        }
        const std::string what = layout.what;
        if (what == "Shuffled") std::shuffle(dates.begin(), dates.end(), rng);
        if (what == "Duplicates") {
            for (size_t k = 0; k + 1 < dates.size(); k += 5) dates[k + 1] = dates[k];
        }
        if (what == "EarlierDayLate") {
            // A record of an earlier day after a later one of the same month:
            // the scan meets it first.
            dates.push_back(20100310);
        }
        if (what == "GarbageBetween") {
            for (size_t k = 0; k < dates.size(); k += 7) dates[k] = rng() % 2 ? 20101399 : 0;
        }
        const int unwritten = static_cast<int>(rng() % 40);
        dates.resize(dates.size() + static_cast<size_t>(unwritten), 0);

        for (RecordKind kind : {RecordKind::Day, RecordKind::Flow}) {
            const std::vector<unsigned char> buf =
                kind == RecordKind::Day ? DayBuffer(dates) : FlowBuffer(dates);
            const int count = static_cast<int>(dates.size());
            DayIndex index;
            index.Build(kind, buf.data(), count, plan);
            EXPECT_EQ(index.ExactCells() != nullptr, layout.ascending) << layout.what;
            ExpectSameAsScan(index, kind, buf, count, plan);
            for (const PlanDay& t : plan.flowDays) {
                bool exact;
                matched += index.Find(t, exact) >= 0;
                exactHits += exact;
            }
        }
    }
    // The targets found something, and not always the exact day.
    EXPECT_GT(exactHits, 300);
    EXPECT_GT(matched, exactHits);
}

INSTANTIATE_TEST_SUITE_P(Layouts, DayIndexTest,
                         ::testing::Values(Layout{"Ascending", true},
                                           Layout{"GarbageBetween", true},
                                           Layout{"Shuffled", false}, Layout{"Duplicates", false},
                                           Layout{"EarlierDayLate", false}),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                             return std::string(info.param.what);
                         });

TEST(DayIndex, EmptyBufferFindsNothing) {
    const FlowPlan plan = MakeFlowPlan(Day(20100215), Day(20100630), Day(20100520));
    std::vector<unsigned char> buf(10 * sizeof(HostFlowRecord), 0);
    DayIndex index;
    index.Build(RecordKind::Flow, buf.data(), 10, plan);
    bool exact = true;
    EXPECT_EQ(index.Find(plan.dayBeforeEnd, exact), -1);
    EXPECT_FALSE(exact);
    EXPECT_EQ(index.FindExact(plan.start), -1);
}

}  // namespace
