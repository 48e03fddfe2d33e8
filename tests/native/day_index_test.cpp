#include "engine/day_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/flow_statistics.h"
#include "fake_host.h"
#include "flow_test_support.h"
#include "tests/native/flow_reference.h"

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

CTime DateTime(const RecordDate& d) { return CTime(d.year, d.month, d.day); }

// The literal reference's answer for one target: its index, and whether the
// day was found exactly.
int ReferenceFind(RecordKind kind, const std::vector<unsigned char>& buf, int count,
                  const RecordDate& date, bool& exact) {
    int index = -2;
    exact = kind == RecordKind::Day
                ? ReferenceFindDayRecord(DateTime(date), buf.data(), count, index)
                : ReferenceFindFlowRecord(DateTime(date), buf.data(), count, index);
    return index;
}

// Every target of the plan, looked up through the tables and by the test's
// literal backward scan: the same index and the same exactness.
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
        const int scanned = ReferenceFind(kind, buf, count, t.date, scanExact);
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

// Hand-worked answers of the backward search over a few slots, where the
// answer is often slot 0: the last slot the search looks at. Every search of
// the engine (the tables, the slot-by-slot search, the public record finders)
// and the literal reference must give them.
struct SlotCase {
    const char* layout;
    std::vector<int> dates;  // slot by slot; the slots after them stay zero
    int target;
    int index;  // -1: none
    bool exact;
};

void PrintTo(const SlotCase& c, std::ostream* os) {
    *os << c.layout << ", target " << c.target << " -> " << c.index << (c.exact ? " exact" : "");
}

class FirstSlot : public ::testing::TestWithParam<SlotCase> {};

// The plan's own target for a date of June 2010 (or 31 May, the day before
// its start), as the computation looks it up.
PlanDay PlannedTarget(const FlowPlan& plan, int ymd) {
    std::vector<PlanDay> all = plan.flowDays;
    for (const PlanDay& d : {plan.dayBeforeStart, plan.start, plan.end, plan.dayBeforeEnd})
        all.push_back(d);
    for (const PlanDay& d : all) {
        if (d.date.year * 10000 + d.date.month * 100 + d.date.day == ymd) return d;
    }
    ADD_FAILURE() << "no planned target on " << ymd;
    return PlanDay{};
}

TEST_P(FirstSlot, EverySearchGivesTheHandWorkedSlot) {
    ScopedTimeZone tz("UTC");
    const SlotCase& c = GetParam();
    const FlowPlan plan = MakeFlowPlan(Day(20100601), Day(20100630), Day(20100630));
    std::vector<int> dates = c.dates;
    dates.resize(dates.size() + 3, 0);  // unwritten slots
    const int count = static_cast<int>(dates.size());
    const PlanDay target = PlannedTarget(plan, c.target);
    ASSERT_GE(target.slot, 0);
    const RecordDate date = target.date;

    for (RecordKind kind : {RecordKind::Day, RecordKind::Flow}) {
        SCOPED_TRACE(kind == RecordKind::Day ? "day records" : "flow records");
        const std::vector<unsigned char> buf =
            kind == RecordKind::Day ? DayBuffer(dates) : FlowBuffer(dates);
        DayIndex index;
        index.Build(kind, buf.data(), count, plan);

        bool exact = !c.exact;
        EXPECT_EQ(index.Find(target, exact), c.index) << "tables";
        EXPECT_EQ(exact, c.exact) << "tables";
        EXPECT_EQ(index.FindExact(target), c.exact ? c.index : -1) << "tables, exact day";

        exact = !c.exact;
        EXPECT_EQ(index.Find(PlanDay{date, -1}, exact), c.index) << "target outside the tables";
        EXPECT_EQ(exact, c.exact) << "target outside the tables";

        exact = !c.exact;
        EXPECT_EQ(BackwardSearch(kind, buf.data(), count, date, exact), c.index) << "slot by slot";
        EXPECT_EQ(exact, c.exact) << "slot by slot";

        int found = -2;
        const bool hit =
            kind == RecordKind::Day
                ? FindDayRecord(Day(c.target), reinterpret_cast<const HostDayRecord*>(buf.data()),
                                count, found)
                : FindFlowRecord(Day(c.target), reinterpret_cast<const HostFlowRecord*>(buf.data()),
                                 count, found);
        EXPECT_EQ(found, c.index) << "record finder";
        EXPECT_EQ(hit, c.exact) << "record finder";

        exact = !c.exact;
        EXPECT_EQ(ReferenceFind(kind, buf, count, date, exact), c.index) << "literal reference";
        EXPECT_EQ(exact, c.exact) << "literal reference";
    }
}

INSTANTIATE_TEST_SUITE_P(
    HandWorked, FirstSlot,
    ::testing::Values(
        // Host order: 7, 9 and 14 June in slots 0 to 2.
        SlotCase{"Ascending", {20100607, 20100609, 20100614}, 20100607, 0, true},
        SlotCase{"Ascending", {20100607, 20100609, 20100614}, 20100608, 0, false},
        SlotCase{"Ascending", {20100607, 20100609, 20100614}, 20100612, 1, false},
        SlotCase{"Ascending", {20100607, 20100609, 20100614}, 20100620, 2, false},
        SlotCase{"Ascending", {20100607, 20100609, 20100614}, 20100606, -1, false},
        SlotCase{"Ascending", {20100607, 20100609, 20100614}, 20100531, -1, false},
        // Slot 0 is the only record of the month.
        SlotCase{"Alone", {20100607}, 20100607, 0, true},
        SlotCase{"Alone", {20100607}, 20100629, 0, false},
        SlotCase{"AloneAmongOtherMonths", {20100531, 20100607, 20100701}, 20100629, 1, false},
        SlotCase{"AloneAmongOtherMonths", {20100607, 20100701, 20100531}, 20100629, 0, false},
        SlotCase{"AloneAmongOtherMonths", {20100607, 20100701, 20100531}, 20100531, 2, true},
        SlotCase{"GarbageAfter", {20100607, 20101399, 0}, 20100609, 0, false},
        // Out of order: the backward search stops at the first record of the
        // month that is not after the target, even when a nearer one, or the
        // exact day, lies in a lower slot.
        SlotCase{"Unordered", {20100607, 20100614, 20100609}, 20100607, 0, true},
        SlotCase{"Unordered", {20100607, 20100614, 20100609}, 20100608, 0, false},
        SlotCase{"Unordered", {20100607, 20100614, 20100609}, 20100614, 2, false},
        SlotCase{"Unordered", {20100614, 20100607, 20100609}, 20100614, 2, false},
        SlotCase{"Unordered", {20100614, 20100620, 20100616}, 20100614, 0, true},
        SlotCase{"Unordered", {20100614, 20100620, 20100616}, 20100615, 0, false},
        // A day given twice: the higher slot is met first.
        SlotCase{"Duplicates", {20100607, 20100615, 20100615}, 20100607, 0, true},
        SlotCase{"Duplicates", {20100607, 20100615, 20100615}, 20100610, 0, false},
        SlotCase{"Duplicates", {20100607, 20100615, 20100615}, 20100620, 2, false},
        SlotCase{"Duplicates", {20100607, 20100607, 20100615}, 20100607, 1, true}),
    [](const ::testing::TestParamInfo<SlotCase>& info) {
        return std::string(info.param.layout) + "_" + std::to_string(info.param.target) + "_" +
               std::to_string(info.index);
    });

}  // namespace
